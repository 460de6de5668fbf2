#pragma once

// The about window.

namespace qo {

// Shows the about window modally; afterwards VersioneAllAvvioOk takes the state of its
// "show at start" box.
void MostraVersione();

}  // namespace qo
