#pragma once

// The labels' state kept between runs. The document whose rows are labelled is handed to
// StampaEtichette by its caller (the rows editor, the retail sale, the goods loading).

namespace qo {

// Every piece of state the labels keep between runs back to its start: the layout, the run
// state, the bar-code maker's last picture, the window's remembered choices and row clipboard.
void AzzeraStatoStampaEtichette();

}  // namespace qo
