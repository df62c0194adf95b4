#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

// Builds the text of "Config.ini" from the settings globals and writes it in one piece.
class SettingsWriter
{
public:
    SettingsWriter();

    // The whole file: seven sections, no comment or blank line, no line end after the last.
    QString fullText() const;
    // The short file: "[Version]" and "Lang=" with the language, and "[Params]"
    // "TextHasChanged=1" while the text has unsaved changes (the recovery copy's offer).
    static QString miniText();

    // Writes text to path through a save file, creating the folder when it is missing; the
    // old file is replaced only once the new one is complete.
    bool write(const QString& path, const QString& text);
    QString errorString() const { return mError; }

    // The screen area not reserved by the system, against which a stored window counts as
    // maximised. The first screen's by default.
    void setAvailableScreenSize(const QSize& size) { mAvailable = size; }
    QSize availableScreenSize() const { return mAvailable; }

    // True when a window of this size fills the available screen (both sides above 90 %).
    static bool FillsScreen(int width, int height, const QSize& available);

    // Called after the new text is written and before it replaces the old file; lets a test
    // kill the program at the worst moment.
    static std::function<void()> BeforeCommit;

private:
    QSize mAvailable;
    QString mError;
};
