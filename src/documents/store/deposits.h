#pragma once

// Returnable containers (bottles, crates, pallets) of the current document's rows: the deposit
// rows derived from the goods rows through the articles' container links, netted with the
// returned containers, rewritten as one block at the end of the rows under ">>> CAUZIONI <<<"
// and ">>> RESI <<<". Running it again replaces the block it made before.

#include <QString>

namespace qo {

class RigheDocumento;
struct Documento;

inline const QString IntestazioneCauzioni = QStringLiteral(">>> CAUZIONI <<<");
inline const QString IntestazioneResi = QStringLiteral(">>> RESI <<<");

// The articles' field that links an article to the deposit article of its container: the
// container's code, "#" and how many containers one unit needs.
constexpr int CampoCollegamentoCauzione = 86;

// The code is a deposit article's: it starts with the articles registry's deposit prefix. An
// empty prefix means the registry has no deposit articles, so no code is one.
bool CodiceCauzione(const QString& codice);
// A returns heading of the deposits block: the description reduced to its letters reads
// "RESO" or "RESI". Broader than the rows' RigaResi, which matches the heading exactly.
bool ParoleResi(const QString& testo);
// Rebuilds the deposits block of the document's rows; true when a deposit row was derived from
// a container link.
bool CalcolaCauzioni(Documento& doc);

}  // namespace qo
