/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "settings/SettingsTarget.h"

SettingsTarget::~SettingsTarget() = default;
