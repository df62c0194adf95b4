#pragma once

#include <QMap>
#include <QString>

// A named place in the text found by the syntax definition; Offset is relative to its line
// while the symbol is stored in a line.
class DocumentSymbol
{
public:
    DocumentSymbol() = default;
    DocumentSymbol(const QString& name, int offset, const QString& type)
        : Name(name), Offset(offset), Type(type)
    {
    }

    QString Name;
    int Offset = 0;
    QString Type;
};

// A line's symbols by name; empty means the line has none.
using SymbolTable = QMap<QString, DocumentSymbol>;
