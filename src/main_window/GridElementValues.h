#pragma once

#include "element/ElementValues.h"

class AttrGridBox;

// The property grid's rows as the element writer reads them.
class GridElementValues : public ElementValues
{
public:
    explicit GridElementValues(const AttrGridBox& grid) : mGrid(grid) {}

    QString cell(const QString& row) const override;
    QList<QPair<QString, QString>> header(const QString& group, bool visibleOnly) const override;
    bool hasRow(const QString& row) const override;
    QString syntaxComment() const override;

private:
    const AttrGridBox& mGrid;
};
