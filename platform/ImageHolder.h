#pragma once

#include "platform/Bitmap.h"

#include <QPixmap>
#include <QWidget>

// Holds a picture and shows it unscaled at its top-left corner. The picture
// can be set from the form description and drawn on through Picture().
class ImageHolder : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap picture READ pixmap WRITE setPicture)

public:
    explicit ImageHolder(QWidget* parent = nullptr);

    Bitmap& Picture();

    QPixmap pixmap() const;
    void setPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bitmap picture_;
};
