#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <limits>

class QFileInfo;

// One key of "Config.ini": where it sits, the kind of value it holds, what a missing or
// damaged value reads as, and the global it fills. SettingsTable holds every key; the reader,
// the writer and the reset go through it, so a key is named in one place only.
class Setting
{
public:
    // The value's type: QString, int, bool, QColor, or QList<int> (written "n*n*").
    enum class Kind { Text, Number, Flag, Colour, NumberList };

    // What a value that cannot be used reads as: one that is missing or empty, and for
    // numbers, switches and colours one that is blank, out of bounds or no colour at all.
    // A hand-edited or cut file must not switch options on or paint the editor black.
    enum class IfMissing {
        Start, // the start value (for text a blank one counts as missing)
        Keep,  // the global keeps its value
        Blank, // the empty text or 0: the value as the file has it
    };

    QString section;
    // For numbered keys, the text before the number.
    QString key;
    Kind kind = Kind::Text;
    // The value at program start: what the reset puts back and what IfMissing::Start reads.
    // Invalid for the globals another module owns and resets itself.
    QVariant start;
    IfMissing missing = IfMissing::Start;
    // What a missing or empty value reads as, where that is a value of its own (an older
    // file lacks the keys added since). Damage (no number, out of bounds, no colour) still
    // follows `missing`.
    QVariant whenMissing;
    // Numbers outside [low, high] are damage, not choices.
    int low = std::numeric_limits<int>::min();
    int high = std::numeric_limits<int>::max();
    // When above 0 the row stands for the keys key + "0" up to key + (count - 1), and its value
    // is a QVariantList of that many items at most.
    int count = 0;

    // The value to store; an invalid one leaves the line out.
    std::function<QVariant()> get;
    // Puts a value read into the global. Empty for keys that are written and never read back.
    std::function<void(const QVariant&)> set;
    // Read only while this holds (given the file's whole text); otherwise runs instead.
    std::function<bool(const QString& fileText)> readWhen;
    std::function<void()> otherwise;

    // The file's form of a value (one item's for numbered keys).
    QString toText(const QVariant& value) const;
    // The value a stored text reads as, given the global's value now; invalid when the
    // global keeps its value.
    QVariant fromText(const QString& text, const QVariant& current) const;

    // The keys the row stands for, in file order.
    QStringList keys() const;
    bool readable() const { return bool(set); }

    // The stored text of the row's (first) key in a settings file's text; empty when missing.
    QString lookUp(const QString& fileText) const;
    // The same in a settings file; empty when the file cannot be read.
    QString lookUpInFile(const QFileInfo& file) const;
    // Reads the row from a settings file's text into its global.
    void read(const QString& fileText) const;
    // Puts the start value back, where the row has one.
    void reset() const;
};
