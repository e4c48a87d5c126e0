// Where an installed program finds its data: the program looks for game/ in the working
// directory, so when that has none, the data folder of the install tree takes its place.
#pragma once

namespace platform::entry {

// When the working directory holds no game/ folder and ../share/quorrel beside the executable
// does (found from the executable's own path, so a moved install tree works too), that folder
// becomes the working directory. Otherwise nothing changes.
void enterDataFolderWhenNeeded();

}  // namespace platform::entry
