/*
 * Implements the owned, doubly-linked list of a document's rows and the comparison of whole
 * documents. Testa and Coda are either both null or both set, and a node must belong to one list
 * at a time, because the list deletes its nodes. Appending ends in AccodaNodo, and copying a list
 * goes through Accoda, so that each copy has nodes of its own.
 */
#include "documents/store/document.h"

#include <cstring>
#include <utility>

namespace qo {

RigheDocumento::RigheDocumento(const RigheDocumento& altre) {
  for (const ARTC& riga : altre) Accoda(riga);
}

RigheDocumento::RigheDocumento(RigheDocumento&& altre) noexcept
    : Testa(std::exchange(altre.Testa, nullptr)), Coda(std::exchange(altre.Coda, nullptr)) {}

RigheDocumento& RigheDocumento::operator=(const RigheDocumento& altre) {
  if (this != &altre) {
    // The copy is made first: if an allocation throws, the present rows are still whole.
    RigheDocumento copia(altre);
    *this = std::move(copia);
  }
  return *this;
}

RigheDocumento& RigheDocumento::operator=(RigheDocumento&& altre) noexcept {
  if (this != &altre) {
    // The old rows are freed before the pointers are replaced, or they would leak. The source is
    // left empty.
    Libera();
    Testa = std::exchange(altre.Testa, nullptr);
    Coda = std::exchange(altre.Coda, nullptr);
  }
  return *this;
}

RigheDocumento::~RigheDocumento() {
  Libera();
}

ARTC& RigheDocumento::Accoda(const ARTC& riga) {
  ARTC* nodo = new ARTC(riga);
  // The copied row brings the source's cache pointer along; it is cleared so that two nodes do not
  // share one cache.
  nodo->PArtc3 = nullptr;
  nodo->GenerazioneArtc3 = 0;
  return AccodaNodo(nodo);
}

// The caller must delete the node or hand it to AccodaNodo.
ARTC* RigheDocumento::StaccaTesta() {
  ARTC* nodo = Testa;
  if (nodo == nullptr) return nullptr;
  Testa = nodo->Pasucc;
  if (Testa != nullptr)
    Testa->Paprec = nullptr;
  else
    Coda = nullptr;
  nodo->Pasucc = nullptr;
  nodo->Paprec = nullptr;
  return nodo;
}

ARTC& RigheDocumento::AccodaNodo(ARTC* nodo) {
  nodo->Pasucc = nullptr;
  nodo->Paprec = Coda;
  if (Coda != nullptr) Coda->Pasucc = nodo;
  Coda = nodo;
  if (Testa == nullptr) Testa = nodo;
  return *nodo;
}

ARTC& RigheDocumento::Accoda(const Rec_DettFatt2v& rec) {
  ARTC riga;
  riga.REC = rec;
  return Accoda(riga);
}

void RigheDocumento::Libera() {
  while (Testa != nullptr) {
    // The link is read before its node is deleted.
    ARTC* succ = Testa->Pasucc;
    delete Testa;
    Testa = succ;
  }
  Coda = nullptr;
}

int RigheDocumento::Conta() const {
  int n = 0;
  for (const ARTC* p = Testa; p != nullptr; p = p->Pasucc) ++n;
  return n;
}

bool RigheUguali(const ARTC& a, const ARTC& b) {
  return a.REC == b.REC && a.Importo3 == b.Importo3 && a.Peso3 == b.Peso3 &&
         a.SpVarie3 == b.SpVarie3 && a.QtaReale == b.QtaReale && a.ecAnno == b.ecAnno &&
         a.ecNdoc == b.ecNdoc && a.Tp == b.Tp && a.Note_FE == b.Note_FE;
}

bool RigheDocumento::operator==(const RigheDocumento& altre) const {
  const ARTC* a = Testa;
  const ARTC* b = altre.Testa;
  for (; a != nullptr && b != nullptr; a = a->Pasucc, b = b->Pasucc)
    if (!RigheUguali(*a, *b)) return false;
  // Both must end together: three rows against the same three plus one are not equal.
  return a == nullptr && b == nullptr;
}

bool Documento::operator==(const Documento& altro) const {
  // The key is a packed record with no padding: its bytes are its value.
  return Tipo == altro.Tipo && Anno == altro.Anno && Bollettario == altro.Bollettario &&
         Numero == altro.Numero &&
         std::memcmp(&Chiave, &altro.Chiave, sizeof(FILEKEY_TESTFATT2f)) == 0 &&
         Testata == altro.Testata && Righe == altro.Righe && Nota == altro.Nota &&
         FileArchiviati == altro.FileArchiviati;
}

}  // namespace qo
