/*
 * Shows the shared RunTable in a window of its own, through a proxy that sorts without touching
 * the table's order. Copying and saving both take their rows from RowsShown, which reads them in
 * the proxy's order, so the output matches the screen. The table's signals keep the buttons in
 * step with its content. The command opens the window on demand; closing deletes the window, while
 * the rows stay in RunTable.
 */
#include "ui/RunTableWindow.h"

#include "simulation/DescentSummary.h"
#include "ui/DecimalSeparator.h"
#include "ui/RunTable.h"
#include "ui/SaveWithDialog.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIODevice>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <set>
#include <vector>

namespace {

const QString CommandText = QStringLiteral("Messreihe anzeigen …");
const QString Title = QStringLiteral("Messreihe");

// Null until the command first runs and again once the window is deleted, which tells Open to
// build a new one.
QPointer<QWidget> window;

class TableWindow : public QWidget {
public:
    TableWindow() {
        setWindowTitle(Title);
        // The program ends with its main window, whether this one is open or not.
        setAttribute(Qt::WA_QuitOnClose, false);

        sorted_->setSourceModel(&RunTable::Instance());
        // Sorts by the number behind a cell; as display text, 10 would come before 9.
        sorted_->setSortRole(Qt::UserRole);
        view_->setModel(sorted_);
        view_->setAccessibleName(Title);
        view_->setSelectionBehavior(QAbstractItemView::SelectRows);
        view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view_->setTabKeyNavigation(false); // Tab leaves the table for the buttons
        view_->setWordWrap(false);
        QHeaderView* header = view_->horizontalHeader();
        header->setSortIndicatorClearable(true);
        // Section -1 means unsorted, so the rows start in the order of the runs. It has to be set
        // before sorting is enabled, because that call sorts at once by the header's current
        // indicator.
        header->setSortIndicator(-1, Qt::AscendingOrder);
        view_->setSortingEnabled(true);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        view_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

        auto* copySelection = new QShortcut(QKeySequence::Copy, view_, [this] { CopySelected(); });
        // Fires only while the table itself has the focus, not one of the buttons.
        copySelection->setContext(Qt::WidgetShortcut);
        new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });

        auto* buttons = new QHBoxLayout;
        for (QPushButton* button : {copy_, save_, clear_}) {
            buttons->addWidget(button);
        }
        buttons->addStretch();
        buttons->addWidget(close_);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(view_);
        layout->addLayout(buttons);

        connect(copy_, &QPushButton::clicked, this, [this] { CopyAll(); });
        connect(save_, &QPushButton::clicked, this, [this] { Save(); });
        connect(clear_, &QPushButton::clicked, this, [] { RunTable::Instance().Clear(); });
        connect(close_, &QPushButton::clicked, this, &QWidget::close);
        // Insert and Clear are the only ways the table changes, and they emit these two signals,
        // so the buttons miss no change.
        connect(&RunTable::Instance(), &QAbstractItemModel::rowsInserted, this,
                [this] { EnableButtons(); });
        connect(&RunTable::Instance(), &QAbstractItemModel::modelReset, this,
                [this] { EnableButtons(); });
        EnableButtons();
        FitScreen();
    }

private:
    // The rows as the table shows them now, sorted or not.
    std::vector<DescentSummary> RowsShown(bool selectedOnly) const {
        // These are row numbers of the proxy. The set serves only for lookup: the loop below walks
        // the proxy from the top, so the result has the order on screen, not the order of
        // selection.
        std::set<int> selected;
        for (const QModelIndex& index : view_->selectionModel()->selectedRows()) {
            selected.insert(index.row());
        }
        std::vector<DescentSummary> rows;
        for (int r = 0; r < sorted_->rowCount(); ++r) {
            if (!selectedOnly || selected.count(r) > 0) {
                // Once sorted, row 0 on screen may be row 7 of the table, so the number must be
                // mapped back before it can index Rows().
                const int source = sorted_->mapToSource(sorted_->index(r, 0)).row();
                rows.push_back(RunTable::Instance().Rows()[static_cast<std::size_t>(source)]);
            }
        }
        return rows;
    }

    void ToClipboard(const std::vector<DescentSummary>& rows) {
        // Where the clipboard is out of reach, the call has already told the user.
        if (!ClipboardReachable(*this)) {
            return;
        }
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(SummaryTabSeparated(rows, DecimalSeparator())));
    }

    void CopyAll() { ToClipboard(RowsShown(false)); }

    void CopySelected() {
        const std::vector<DescentSummary> rows = RowsShown(true);
        // Without a selection the clipboard keeps what it held.
        if (!rows.empty()) {
            ToClipboard(rows);
        }
    }

    void Save() {
        // The table as it is now; runs that end meanwhile wait for the file.
        const std::string csv = SummaryCsv(RowsShown(false));
        SaveAs(*this, QStringLiteral("Messreihe speichern"), QStringLiteral("Messreihe.csv"),
               QStringLiteral("CSV-Dateien (*.csv)"), QStringLiteral("csv"),
               [&csv](QIODevice& file, const QString&) {
                   // A write that stores fewer bytes than asked, or returns -1, counts as a
                   // failure, which SaveAs reports.
                   return file.write(csv.data(), static_cast<qint64>(csv.size())) ==
                          static_cast<qint64>(csv.size());
               });
    }

    // Nothing to copy, save or empty in an empty table.
    void EnableButtons() {
        const bool any = !RunTable::Instance().Rows().empty();
        for (QPushButton* button : {copy_, save_, clear_}) {
            button->setEnabled(any);
        }
    }

    // Wide enough for every column where the screen allows, and never larger
    // than the screen's free area (1024 x 768 and up).
    void FitScreen() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect free = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        // A free area of 1024 x 768 gives 1000 x 440, one of 800 x 480 gives 776 x 416. The size
        // excludes the window's frame, for which the margins leave room.
        resize(std::min(1000, free.width() - 24), std::min(440, free.height() - 64));
        move(free.center() - rect().center());
    }

    // These initialisers run before the constructor's body, which can therefore use all the
    // widgets. Their parent, this window, deletes them.
    QSortFilterProxyModel* sorted_ = new QSortFilterProxyModel(this);
    QTableView* view_ = new QTableView(this);
    QPushButton* copy_ = new QPushButton(QStringLiteral("Kopieren"), this);
    QPushButton* save_ = new QPushButton(QStringLiteral("Speichern …"), this);
    QPushButton* clear_ = new QPushButton(QStringLiteral("Leeren"), this);
    QPushButton* close_ = new QPushButton(QStringLiteral("Schließen"), this);
};

void Open(TForm1& form) {
    if (!window) {
        window = new TableWindow;
        // Closing discards the sorting and selection too, so the next opening starts in the order
        // of the runs.
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Gone with the main window, also where that is not the last to close.
        QObject::connect(&form, &QObject::destroyed, window, [] { delete window.data(); });
    }
    // A window that is already open but covered or minimised needs more than show() to come
    // forward.
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

QAction* MakeRunTableCommand(TForm1& form) {
    // Owned by the chart, as the menu's other commands.
    auto* action = new QAction(CommandText, form.PaintBox2);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    action->setShortcutVisibleInContextMenu(true);
    QObject::connect(action, &QAction::triggered, &form, [&form] { Open(form); });
    // A shortcut works only through a widget that holds its action; the form makes Ctrl+M work
    // without the menu being open.
    form.addAction(action);
    return action;
}

// Null before the first opening and after the window was closed.
QWidget* RunTableWindow() {
    return window;
}
