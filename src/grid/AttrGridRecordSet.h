#pragma once

#include <QString>

// The current record of a database record set, as the grid reads it: columns counted from 1
// for names and values and from 0 for type codes, as the database layer numbers them.
class AttrGridRecordSet
{
public:
    virtual ~AttrGridRecordSet() = default;
    virtual int FieldCount() const = 0;
    virtual QString FieldName(int column) const = 0;  // column from 1
    virtual QString FieldValue(int column) const = 0; // column from 1, as text
    virtual int ColumnType(int column) const = 0;     // column from 0
};
