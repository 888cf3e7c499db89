#pragma once

#include <QImage>
#include <QString>

// Reads a picture the program carries. A file of plain pixels (the tag "DHPX",
// width and height, then 32-bit RGB rows; written at build time by
// assets/picture-pixels.py) is taken where it lies when it is an uncompressed
// resource: the image refers to the executable's own bytes, nothing is
// decoded or copied, and a change to it copies it first. Any other file is read
// as Qt reads pictures. A file that cannot be read gives a null image.
QImage ReadPicture(const QString& file);
