#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class AttrGridView;
class QPlainTextEdit;
class QPushButton;

// The modal window in which one grid cell's value is edited as a multi-line text. It only shows
// the text and tells whether the user confirmed; the grid writes the result back itself.
class AttrGridWindow : public QDialog
{
public:
    // Takes its title from the row's caption and its text from the row's value; mask and limit
    // (0 for none) restrict what can be typed. Does not show the window.
    AttrGridWindow(AttrGridView* grid, int row, const QString& mask, int limit);

    // The grid that opened the window, or none when it is gone.
    AttrGridView* owner() const;
    QString text() const;

    int row = -1;
    bool UseValue = false;
    QPlainTextEdit* EditField1 = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* OKBtn = nullptr;

    // True when ch may be typed at position pos of a text held to mask (the in-place editor's
    // input mask form: 9 0 A a N n X x D d H h B b # are placeholders, \ escapes, the rest are
    // literals; > < ! and a ";blank" suffix shape no position).
    static bool maskAccepts(const QString& mask, int pos, QChar ch);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pressOK();
    void pressCancel();

    QPointer<AttrGridView> Reference;
    QString mMask;
    int mLimit = 0;
};
