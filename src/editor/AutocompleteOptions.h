#pragma once

#include <QString>
#include <QStringList>

// The words offered for the word at the caret: filled by the editor's host, completed by the
// editor (Prefix, CurrentPathComponent) and read by the suggestion pop-up.
class AutocompleteOptions
{
public:
    // The last dot-separated piece of Prefix: the part that a chosen word replaces.
    QString CurrentPathComponent;
    // What every entry of Options begins with; may run past the typed word.
    QString LongestCommonPrefix;
    QStringList Options;
    QString Prefix;
};

#include <QMetaType>
#include <memory>

using AutocompleteOptionsPtr = std::shared_ptr<AutocompleteOptions>;
Q_DECLARE_METATYPE(AutocompleteOptionsPtr)
