#pragma once

#include <QColor>
#include <QString>

// One styled word of a marked-up text: a run of visible characters, one space, one tab or one
// line end. Styles never change inside a word.
class BBCodeStorage
{
public:
    enum WordType { TextWord = 0, SpaceWord = 1, TabWord = 2, LineEndWord = 3 };

    BBCodeStorage(const QString& text, int type, const QColor& textColor, bool bold, bool italic, bool strike,
                  bool underline, const QString& textFont, int textSize, int textAlign,
                  const QString& urlDest, int bevelX, int bevelY);

    QString Text;
    bool Bold = false;
    bool Italic = false;
    QString UrlDest;
    int Type = TextWord;
    bool Underline = false;
    QColor TextColor;
    bool Strike = false;
    // Measured width in pixels; below 0 until the label measures the word.
    double Width = -1;
    QString TextFont;
    QColor HighlightColor = QColor(0, 0, 0);
    // Alignment of the line the word is on: 0 left, 1 centre, 2 right, 3 justified.
    int TextAlign = 0;
    bool hasHightlightColor = false;
    // Offset of the word's shadow copy; 0 and 0 draw no shadow.
    int BevelX = 0;
    int BevelY = 0;

    bool Url() const { return !UrlDest.isEmpty(); }
    // Font size in points; 0 is the platform's default size.
    int TextSize() const { return mTextsize; }
    void setTextSize(int size) { mTextsize = size; }

private:
    int mTextsize = 0;
};
