#pragma once
// The images of the commands: the icon theme's where it has one, otherwise a
// tile the program draws itself, so no button is ever empty.

#include "app/formdesign.h"

#include <QIcon>

QIcon commandIcon(const Component &component);
// The image of every plug-in menu item.
QIcon pluginIcon();
// The program's own image, for the frame and the document windows.
QIcon applicationIcon();
