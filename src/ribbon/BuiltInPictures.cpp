/*
 * Keeps four pictures as encoded text inside the program and turns them into Picture values on
 * request. Each picture has a pair of functions: one returns the text, the other passes that same
 * text to RibbonModule::ToPicture. Nothing is kept here between calls, so each request for a
 * Picture goes through ToPicture again.
 */
#include "ribbon/BuiltInPictures.h"

#include "platform/Picture.h"
#include "ribbon/IconText.h"

#include <QString>

namespace RibbonPictures {

QString GearIconText()
{
    // Adjacent literals join with nothing between them, so the line breaks in the source are not
    // part of the text.
    return QStringLiteral(
        "iVBORw0KGgoAAAANSUhEUgAAABYAAAANCAYAAACtpZ5jAAAAw0lEQVR42p2U0Q3DIAxEMwIjZISMkAWi5qf/"
        "jOAR2CCjMAIjdISOkBEoSId0sohk9+MUAtLDPtsstdZl6Hi9A76x6duU+dyjAdyaPk2JwJXBbb3+A04A3VCl/"
        "34mWAcXGPBCwCclMxhpnwqQId4TlxWTqISyENq/ZoBZZgNclK8rF0z5XWZ2aCgX7zJEPLQ/"
        "RT7rCjF4fKIewepxMnRDcQ9IjwD+CS7RfXx7W42t4IINCyINT5/KzQ1WRch4JyK/H179ACOhtDQgYt1VAAAAAElFTkSuQmCC");
}

Picture GearIcon()
{
    return RibbonModule::ToPicture(GearIconText());
}

QString DisclosureText()
{
    return QStringLiteral(
        "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAAQ0lEQVR42mP4//8/"
        "AyWYYfAY4OHl9x+"
        "IT6ArwCWO1QXkGMJArGJc4lidRYohOAOHWEOo7wKKwoCiWKBKOhjieYFcDAAkTtEJ7ZCUygAAAABJRU5ErkJggg==");
}

Picture Disclosure()
{
    return RibbonModule::ToPicture(DisclosureText());
}

QString OptionsLauncherText()
{
    return QStringLiteral("iVBORw0KGgoAAAANSUhEUgAAABAAAAAOCAYAAAAmL5yKAAAATElEQVR4nGP4//8/AyWYIs3UNcDDy+8/"
                          "EC9AV4BLHKsLyDEEQ4BUQ7A6C6oYhPMIiVPfACSnRhEjTpFmXNFItGZ0F0ThUIRLfJAkZQDL9HIT89AMrg"
                          "AAAABJRU5ErkJggg==");
}

Picture OptionsLauncher()
{
    return RibbonModule::ToPicture(OptionsLauncherText());
}

// Two carriage returns are part of this text, after its first and second pieces, so a caller using
// it directly meets them too.
QString HouseIconText()
{
    // Wrapped with carriage returns: the reader takes any line ends.
    return QStringLiteral("iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAAX0lEQVR4nGP4//8/AyWYIs20NwAI\r"
                          "+kGYLAOAYIKUlNR/EAaxSTIAZCtMM5IhWF2C12YshmC4hGjNuAxBd4ErIQNAavB6AU2xNwijieEP\r"
                          "A2yK6WsAEPsiYXxiQyEvEIMBc3SaJ93fA8gAAAAASUVORK5CYII=");
}

Picture HouseIcon()
{
    // The carriage returns are passed on as they are; nothing here strips them first.
    return RibbonModule::ToPicture(HouseIconText());
}

} // namespace RibbonPictures
