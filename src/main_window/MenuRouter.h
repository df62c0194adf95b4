#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QObject;
class QWidget;

// Routes a menu command by its item name: first to the handler that the control with the
// keyboard focus registered for that name, then to the window's own handler. A handler
// answers true when it took the command.
class MenuRouter
{
public:
    using Handler = std::function<bool()>;

    // Registers a handler of a control (or of the window itself) for a menu item name.
    void addHandler(QObject* owner, const QString& itemName, Handler handler);
    bool hasHandler(const QObject* owner, const QString& itemName) const;

    // Offers the command to focus's handler, then to window's; true when one took it.
    bool dispatch(const QString& itemName, const QObject* focus, const QObject* window) const;

private:
    struct Entry
    {
        QPointer<QObject> owner;
        QString name;
        Handler handler;
    };
    const Entry* find(const QObject* owner, const QString& itemName) const;
    QList<Entry> mEntries;
};
