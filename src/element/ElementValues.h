#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The values an element is written from: the property grid's rows by name, as the element
// writer reads them. The window hands in its grid; a test hands in a table.
class ElementValues
{
public:
    virtual ~ElementValues() = default;

    // The row's raw text (an expression stays as typed); empty for a row the template lacks.
    virtual QString cell(const QString& row) const = 0;
    // The rows of a group, by name, in their order; only the shown ones when visibleOnly.
    virtual QList<QPair<QString, QString>> header(const QString& group, bool visibleOnly) const = 0;
    virtual bool hasRow(const QString& row) const = 0;
    // The template's note: "Generic" for the generic template, a text zone's field count.
    virtual QString syntaxComment() const = 0;
};
