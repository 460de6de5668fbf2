#pragma once

// What the label window needs from above printing: the document whose rows are labelled (the
// rows editor's current document). The shell installs it at start; without it, labels of
// document rows have no document and print nothing.

#include <functional>

namespace qo {

struct Documento;

struct ServiziSuperioriEtichette {
  std::function<Documento*()> DocumentoCorrente;
};
ServiziSuperioriEtichette& ServiziEtichette();

// Every piece of state the labels keep between runs back to its start: the layout, the run
// state, the bar-code maker's last picture, the window's remembered choices and row clipboard.
void AzzeraStatoStampaEtichette();

}  // namespace qo
