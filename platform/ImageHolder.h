#pragma once

#include "platform/Bitmap.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

// Holds a picture and shows it unscaled at its top-left corner. The picture
// can be set from the form description and drawn on through Picture().
//
// A picture given as a file (`pictureFile`, a resource path; see
// platform/PictureFile.h) is read only when it is first needed: shown, drawn
// on or asked for. A large picture hidden at start (the explanation sheet)
// then costs the start nothing, and one carried as plain pixels is shown from
// the executable's own bytes until it is drawn on.
class ImageHolder : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap picture READ pixmap WRITE setPicture)
    Q_PROPERTY(QString pictureFile READ pictureFile WRITE setPictureFile)

public:
    explicit ImageHolder(QWidget* parent = nullptr);

    Bitmap& Picture();

    QPixmap pixmap() const;
    void setPicture(const QPixmap& picture);

    QString pictureFile() const { return file_; }
    void setPictureFile(const QString& file);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture, read from its file first if it has not been yet.
    Bitmap& Loaded() const;

    QString file_;
    // Filled on first use, also from the const accessors.
    mutable Bitmap picture_;
    mutable bool pending_ = false;
};
