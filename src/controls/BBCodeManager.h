#pragma once

#include "controls/BBCodeStorage.h"

#include <QColor>
#include <QList>
#include <QString>

#include <vector>

// Reads a text marked up with BBCode-style tags ([b], [color=red], [url=...]) into a flat list
// of styled words. The caller seeds the style stacks with its defaults before setText: one
// entry each on TextAlign, textfont and TextSize (setText pushes the default colour). Those
// bottom entries are never popped, so the text cannot take the caller's defaults away.
// Unrecognised tags are kept as text; nothing is ever reported.
class BBCodeManager
{
public:
    BBCodeManager() = default;
    virtual ~BBCodeManager() = default;

    std::vector<BBCodeStorage> Words;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    QList<QColor> textColor;
    // Destination of the link being read; empty outside links.
    QString UrlDest;
    bool strike = false;
    QList<QString> textfont;
    QList<QColor> highlightColor;
    QList<int> TextAlign;
    // While set, only the closing code tag is read as a tag.
    bool isCode = false;
    QList<int> TextSize;
    // Background colours named by the text, in order.
    QList<QColor> BackColor;

    virtual void setText(const QString& text, const QColor& defaultColor);
    virtual void clear();
    // The text that stands for a tab when measuring and drawing: as many spaces as the tab
    // width; empty until a width is set.
    QString TABCHAR() const { return mTabchar; }
    virtual void setTabWidth(int width);

    static QColor HTMLColor(const QString& name);

protected:
    virtual QString ParseBBCode(const QString& token);
    virtual QString ParseNotBBCode(const QString& token, bool flag);
    virtual void ParseText(const QString& text, const QColor& defaultColor);
    virtual bool SetCode(const QString& tag);

private:
    void addWord(BBCodeStorage word);
    void addWord(const QString& text, int type);

    QString mTabchar;
    int BevelX = 0;
    int BevelY = 0;
};
