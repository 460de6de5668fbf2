#pragma once

// Services of the registry subsystem that the shell calls at start and from its windows:
// the category tables, the file and folder helpers, the remote-support launcher, the choice
// of the fourth registry's archive and the import of another installation's settings.

#include "registry/tables/file_helpers.h"
#include "registry/tables/user_archives.h"
#include "registry/windows/categories.h"
#include "registry/windows/photo_panel.h"
