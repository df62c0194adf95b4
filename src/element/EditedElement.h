#pragma once

#include "element/ElementRectangle.h"
#include "element/ElementText.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The element the user is editing: the one whole element a selection of the text holds. The
// grid shows its values and the canvas its rectangle; Apply writes into its text. A selection
// that holds anything else (part of an element, a few of its children, two elements) makes no
// element, and then nothing is applied.
class EditedElement
{
public:
    // The place an element gives itself: its own pos and size children, else its start tag's
    // x, y, width and height. A child element's place is never the element's.
    struct Place
    {
        std::optional<QString> x;
        std::optional<QString> y;
        std::optional<QString> width;
        std::optional<QString> height;

        bool positioned() const { return x.has_value() || y.has_value(); }
        bool sized() const { return width.has_value() || height.has_value(); }
    };

    // The element a selection makes the edited one: the selected text (which starts at start in
    // the whole text) holds exactly one whole element, with nothing but blanks around it.
    static std::optional<EditedElement> FromSelection(const QString& selected, int start);
    // The element a selection of the whole text (length characters from start) makes the edited
    // one: one whole element as FromSelection takes it, its brackets balanced and its own end tag
    // last, that stands as an element of its own where it is (the element table): a button's pos
    // or state, a panel's own size, a vumeter's led's state is no element.
    static std::optional<EditedElement> InText(const QString& wholeText, int start, int length);

    static Place OwnPlace(const ElementText::Node& node);

    // The element's span in the whole text.
    int start() const { return mStart; }
    int end() const { return mStart + static_cast<int>(mText.size()); }
    const QString& name() const { return mNode.name; }
    // The element's text as it was read.
    const QString& text() const { return mText; }
    // The element read from its text; offsets count from the element's start.
    const ElementText::Node& node() const { return mNode; }
    Place ownPlace() const { return OwnPlace(mNode); }

    // The text at the element's span is still the text it was read from.
    bool standsIn(const QString& wholeText) const;

    // The rows the grid showed for it when it was read, by their full names.
    void setValuesRead(const QList<QPair<QString, QString>>& values) { mValuesRead = values; }
    const QList<QPair<QString, QString>>& valuesRead() const { return mValuesRead; }
    std::optional<QString> valueRead(const QString& row) const;

    // A row the user changed (in the grid, or by moving the rectangle).
    void touch(const QString& row);
    bool touched(const QString& row) const;
    const QStringList& touchedRows() const { return mTouched; }

    // How the rectangle the user moves reaches the element's position and size rows.
    ElementRectangle& rectangle() { return mRectangle; }
    const ElementRectangle& rectangle() const { return mRectangle; }

private:
    EditedElement(int start, QString text, ElementText::Node node)
        : mStart(start), mText(std::move(text)), mNode(std::move(node))
    {
    }

    int mStart = 0;
    QString mText;
    ElementText::Node mNode;
    QList<QPair<QString, QString>> mValuesRead;
    QStringList mTouched;
    ElementRectangle mRectangle;
};
