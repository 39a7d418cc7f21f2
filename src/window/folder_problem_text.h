// Why a folder cannot take the table, in the window's language: one text for
// each reason a build is refused before it starts.
#pragma once

#include <QString>

#include "table/folder_room.h"

namespace staircase {

QString FolderProblemText(const NoRoomForTable& problem);

}  // namespace staircase
