#pragma once

#include "tools/AutoCompleteSuggestion.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QPlainTextEdit;
class SkinDocument;
class QPushButton;

// The action text editor: a modal dialog with one large text area for a long action value.
// While the user types it offers, in a suggestion pop-up, the actions whose names begin with
// the text's last word (Return or Tab accepts one, Escape closes them). Return, "Submit",
// Escape or a close request ends it, each handing back the text as it stands: there is no
// cancel. The text stays one line: Return is not typed, and a line end pasted or dropped into it
// becomes a blank. One shared dialog, hidden rather than closed, reused for each value.
class Window1 : public QDialog
{
public:
    // The shared dialog, created on first use over the given parent.
    // The shared editor, created on first use; it offers the actions of the given document's
    // skin format.
    static Window1* Shared(QWidget* parent, SkinDocument& document);

    QPlainTextEdit* TextArea1() const { return mTextArea; }
    QPushButton* PushButton_Submit() const { return mSubmit; }

    // Edits the text modally and returns it as it stands when the dialog ends, however it ends.
    QString ShowModal(const QString& text);

    void TextArea1_TextChange();
    void PushButton_Submit_Action();

    // The actions offered for the skin version: before 6 (SkinDocument::VersionMajor) the
    // quoted names of the entries ("sample" ones left out), otherwise each entry's name before
    // its first "*|*".
    static QStringList Candidates(const QStringList& actionList, const QString& skinVersion);
    // The candidates that begin with the text's last blank-separated word, in their order.
    static QStringList Matches(const QStringList& candidates, const QString& text);

    AutoCompleteSuggestion* SuggestionWnd() const { return mSuggestionWndReference; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    explicit Window1(QWidget* parent);
    void fitToScreen();

    QPlainTextEdit* mTextArea = nullptr;
    QPushButton* mSubmit = nullptr;
    QPointer<AutoCompleteSuggestion> mSuggestionWndReference;
    QPointer<SkinDocument> mDocument;
    // The given value is offered for once the dialog holds the keyboard.
    bool mOfferWhenActive = false;
};
