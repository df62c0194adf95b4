#pragma once

#include <QImage>
#include <QString>

// A custom button that header rows can show; its caption is what ButtonPressed reports.
class AttrGridButton
{
public:
    AttrGridButton(const QImage& pic, const QString& caption, int id);

    int ID = 0;
    QString Caption;
    QImage Pic;
};
