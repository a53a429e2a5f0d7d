/* The program's icon resource: its number, shared by the resource script and the window. */
#pragma once

/* The first icon of a program is the one Explorer shows for its file. */
#define QUARNIX_ICON_RESOURCE 1
