/*
 * Lets code that works on rows by their names read and fill a property grid without depending on
 * the grid's own class, which is just forward declared here.
 */
#pragma once

#include "element/ElementReader.h"

class AttrGridBox;

// The property grid's rows as the element writer reads them and the element reader fills them.
class GridElementValues : public ElementRows
{
public:
    explicit GridElementValues(AttrGridBox& grid) : mGrid(grid) {}

    QString cell(const QString& row) const override;
    QList<QPair<QString, QString>> header(const QString& group, bool visibleOnly) const override;
    bool hasRow(const QString& row) const override;
    QString syntaxComment() const override;

    void set(const QString& row, const QString& value) override;
    QStringList groups() const override;
    QString groupOf(const QString& row) const override;
    bool isVisible(const QString& row) const override;
    void setVisible(const QString& row, bool visible) override;
    void addState(const QString& name) override;
    void setParameter(int index, const QString& name, const QString& value) override;
    void reload() override;

private:
    // Not owned. The object keeps no rows of its own, so it is of use only as long as the grid
    // lives.
    AttrGridBox& mGrid;
};
