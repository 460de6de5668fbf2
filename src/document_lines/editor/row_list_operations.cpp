#include "document_lines/editor/row_list_operations.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_row_services.h"
#include "foundation/text/field_lists.h"
#include "registry/windows/categories.h"
#include "warehouse/document_stock_services.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace qo {

namespace {

// The rows' nodes in order, unlinked from the list (which is left empty); null stands for an
// empty row not made yet.
std::vector<ARTC*> StaccaNodiRighe(RigheDocumento& righe) {
  std::vector<ARTC*> nodi;
  while (ARTC* nodo = righe.StaccaTesta()) nodi.push_back(nodo);
  return nodi;
}

// The nodes linked back in order: the empty rows after the last node are left out (the rows
// below the document are empty anyway), those between nodes are made as empty rows (a blank
// grid row reads as an all-zero record).
void RicollegaNodiRighe(RigheDocumento& righe, std::vector<ARTC*>& nodi) {
  while (!nodi.empty() && nodi.back() == nullptr) nodi.pop_back();
  for (ARTC*& nodo : nodi) {
    if (nodo == nullptr) nodo = new ARTC;
    righe.AccodaNodo(nodo);
  }
}

// Positions a and b (0-based) swapped, the list grown with empty rows to reach them.
void ScambiaNodi(std::vector<ARTC*>& nodi, std::size_t a, std::size_t b) {
  const std::size_t serve = std::max(a, b) + 1;
  if (nodi.size() < serve) nodi.resize(serve, nullptr);
  std::swap(nodi[a], nodi[b]);
}

bool CampoTestoPieno(const QString& testo) {
  return !testo.trimmed().isEmpty();
}

// The row holds something a person typed: a text or a number not zero.
bool RigaDocumentoConDati(const Rec_DettFatt2v& r) {
  if (CampoTestoPieno(r.CodArt) || CampoTestoPieno(r.DSCR) || CampoTestoPieno(r.UM3)) return true;
  for (int n = 1; n <= NumColonneAggDoc; ++n)
    if (CampoTestoPieno(r.ColAgg2[n])) return true;
  return r.QTA1 != 0.0 || r.PRZ != 0.0 || r.SC1 != 0.0 || r.SC2 != 0.0 || r.SC_3 != 0.0 ||
         r.IVA3 != 0.0 || r.Ncolli != 0.0 || r.CstUlt != 0.0 || r.CodProd0 != 0 ||
         r.CodProd1 != 0 || r.CodProd2 != 0 || r.CodProd3 != 0 || r.nRecDbase != 0 ||
         r.RecInz3 != 0;
}

}  // namespace

bool InserisciRigaDocumento(Documento& doc, int riga) {
  ARTC* prima = doc.Righe.Testa;
  for (int r = 1; prima != nullptr && r < riga; ++r) prima = prima->Pasucc;
  if (riga < 1 || prima == nullptr) return false;
  auto* nodo = new ARTC;
  nodo->Pasucc = prima;
  nodo->Paprec = prima->Paprec;
  if (prima->Paprec != nullptr)
    prima->Paprec->Pasucc = nodo;
  else
    doc.Righe.Testa = nodo;
  prima->Paprec = nodo;
  return true;
}

bool EliminaRigaDocumento(Documento& doc, int riga) {
  ARTC* nodo = doc.Righe.Testa;
  for (int r = 1; nodo != nullptr && r < riga; ++r) nodo = nodo->Pasucc;
  if (riga < 1 || nodo == nullptr) return false;
  EliminaRiga(doc.Righe, nodo);
  return true;
}

void ScambiaRigheDocumento(Documento& doc, int riga) {
  // The last row swaps with the empty row below it; below the last row both are empty.
  if (riga < 1 || riga > doc.Righe.Conta()) return;
  std::vector<ARTC*> nodi = StaccaNodiRighe(doc.Righe);
  ScambiaNodi(nodi, static_cast<std::size_t>(riga - 1), static_cast<std::size_t>(riga));
  RicollegaNodiRighe(doc.Righe, nodi);
}

void SpostaBloccoRighe(Documento& doc, int riga, int blocco, bool giu, int ultimaRiga) {
  if (riga < 1) return;
  const int inizio = std::clamp(riga - blocco + 1, 1, std::max(ultimaRiga, 1));
  std::vector<ARTC*> nodi = StaccaNodiRighe(doc.Righe);
  // Rows c and c + 1 (1-based) swapped.
  const auto scambia = [&nodi](int c) {
    ScambiaNodi(nodi, static_cast<std::size_t>(c - 1), static_cast<std::size_t>(c));
  };
  if (giu) {
    for (int c = riga; c >= inizio; --c)
      if (c < ultimaRiga) scambia(c);
  } else {
    for (int c = inizio; c <= riga; ++c)
      if (c > 1 && c <= ultimaRiga) scambia(c - 1);
  }
  RicollegaNodiRighe(doc.Righe, nodi);
}

int CancellaRigheConTesto(Documento& doc, const QStringList& testi, const QString& valore) {
  const QString cercato = valore.trimmed().toUpper();
  int cancellate = 0;
  int i = 0;
  for (ARTC& riga : doc.Righe) {
    const QString testo = i < testi.size() ? testi[i] : QString();
    ++i;
    // A row that holds nothing is empty already.
    if (testo.trimmed().toUpper() != cercato || !RigaDocumentoConDati(riga.REC)) continue;
    // An emptied row has neither code nor description: the pass below removes it.
    riga.REC = Rec_DettFatt2v();
    ++cancellate;
  }
  if (cancellate > 0) EliminaRigheDettaglio(doc.Righe, 3, false);
  return cancellate;
}

void RaggruppaRigheDocumento(Documento& doc, bool raggruppa, bool conDescrizione, int ordine,
                             int prefisso) {
  if (raggruppa)
    RaggruppaRighe(doc.Righe, true, conDescrizione, ordine, prefisso);
  else
    CompletaRigheDaArticoli(doc);
}

void DistribuisciMagazziniRighe(Documento& doc, const QString& lista) {
  QString resto = lista;
  for (ARTC& riga : doc.Righe) riga.REC.CodProd3 = NumeroIniziale(CampoSuccessivo(resto));
}

}  // namespace qo
