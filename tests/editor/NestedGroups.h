#pragma once

#include <QString>

// A skin of nested blocks to fold: two groups, the first holding a panel, every block closing
// on a line of its own. Folding line 1 hides lines 2 to 6; line 2, lines 3 and 4; line 7,
// lines 8 and 9; line 0, lines 1 to 10.
inline QString nestedGroupsText()
{
    return QStringLiteral("<skin>\n"
                          "  <group name=\"alpha\">\n"
                          "    <panel name=\"beta\">\n"
                          "      <pos x=\"1\"/>\n"
                          "    </panel>\n"
                          "    <button action=\"play\"/>\n"
                          "  </group>\n"
                          "  <group name=\"gamma\">\n"
                          "    <button action=\"stop\"/>\n"
                          "  </group>\n"
                          "</skin>\n");
}
