#pragma once

#include "element/ElementValues.h"

#include <QStringList>

// The rows an element is read into: the property grid as the element reader fills it.
class ElementRows : public ElementValues
{
public:
    // The value as the skin writes it: a named colour stays a name, a number keeps its form.
    virtual void set(const QString& row, const QString& value) = 0;
    // The groups' names, in their order.
    virtual QStringList groups() const = 0;
    // The group of the row a bare name finds; empty when none does.
    virtual QString groupOf(const QString& row) const = 0;
    virtual bool isVisible(const QString& row) const = 0;
    virtual void setVisible(const QString& row, bool visible) = 0;
    // A generic element's state: a ticked box of that name among the definitions.
    virtual void addState(const QString& name) = 0;
    // A generic element's attribute, in the parameter row of its place, shown under its name.
    virtual void setParameter(int index, const QString& name, const QString& value) = 0;
    // The shown rows follow the groups' visibility.
    virtual void reload() = 0;
};

// Fills the rows from one element's XML, so that the writer builds the element back from them.
namespace ElementReader {

// False when the text is no element, or the rows lack a group the element needs.
bool Read(const QString& text, ElementRows& rows);

// The rows that only some forms of an element write are shown for those forms alone (a slider's
// circle and fader rows by its orientation, a visual's by its type). True when one changed.
bool ShowDependentRows(ElementRows& rows);

// The attribute names the reader takes into the row of that name: the row's own, the other
// spelling the skins write for the Panel row ("pannel"), "panel", and for a deck the name of
// the other skin versions ("deck" and "chan").
QStringList AttributeNames(const QString& row);

} // namespace ElementReader
