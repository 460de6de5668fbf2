#include "documents/store/deposits.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/text/number_format.h"
#include "registry/archive/archive_context.h"

#include <cmath>

namespace qo {

namespace {

// A copy of a row outside the document, at the front of a working list.
void MettiInTesta(ARTC*& lista, ARTC* nodo) {
  nodo->Paprec = nullptr;
  nodo->Pasucc = lista;
  if (lista != nullptr) lista->Paprec = nodo;
  lista = nodo;
}

ARTC* CopiaRiga(const ARTC& riga) {
  auto* copia = new ARTC(riga);
  copia->Pasucc = nullptr;
  copia->Paprec = nullptr;
  return copia;
}

ARTC* NodoConCodice(ARTC* lista, const QString& codice) {
  for (ARTC* n = lista; n != nullptr; n = n->Pasucc)
    if (n->REC.CodArt == codice) return n;
  return nullptr;
}

// Moves every node of the list, in order, to the end of the document's rows.
void AccodaLista(RigheDocumento& righe, ARTC*& lista) {
  while (lista != nullptr) {
    ARTC* nodo = lista;
    lista = nodo->Pasucc;
    righe.AccodaNodo(nodo);
  }
}

bool IntestazioneBloccoCauzioni(const ARTC& riga) {
  return riga.REC.DSCR.trimmed().toUpper() == IntestazioneResi ||
         riga.REC.DSCR == IntestazioneCauzioni || CodiceCauzione(riga.REC.CodArt) ||
         ParoleResi(riga.REC.DSCR);
}

}  // namespace

bool CodiceCauzione(const QString& codice) {
  if (codice.isEmpty() || ArchivioArticoli == nullptr) return false;
  const QString& prefisso = ArchivioArticoli->DAT.PrefCodArtCauzione;
  return !prefisso.isEmpty() && codice.startsWith(prefisso);
}

bool ParoleResi(const QString& testo) {
  QString lettere;
  for (const QChar c : testo)
    if (c.isLetter()) lettere += c.toUpper();
  return lettere == QLatin1String("RESO") || lettere == QLatin1String("RESI");
}

bool CalcolaCauzioni(Documento& doc) {
  RigheDocumento& righe = doc.Righe;
  const bool mantieniDigitate = GestioneVuoti;
  const bool sottraiResi = ResiDaCauzioni;

  // The rows of the block made before (with typed deposits kept, only those after the last
  // deposits heading).
  bool marca = true;
  for (ARTC* r = righe.Coda; r != nullptr; r = r->Paprec) {
    r->ArtcRaggrOk = marca;
    if (mantieniDigitate && r->REC.DSCR == IntestazioneCauzioni) marca = false;
  }

  // The typed deposits and returns, in document order.
  ARTC* cauzioni = nullptr;
  ARTC* resi = nullptr;
  for (ARTC* r = righe.Coda; r != nullptr; r = r->Paprec) {
    if (!CodiceCauzione(r->REC.CodArt)) continue;
    if (r->REC.QTA1 < 0.0 && (sottraiResi || r->ArtcRaggrOk))
      MettiInTesta(resi, CopiaRiga(*r));
    else if (r->REC.QTA1 > 0.0 && sottraiResi)
      MettiInTesta(cauzioni, CopiaRiga(*r));
  }

  // The old block goes.
  for (ARTC* r = righe.Testa; r != nullptr;) {
    ARTC* succ = r->Pasucc;
    if (r->ArtcRaggrOk && IntestazioneBloccoCauzioni(*r)) EliminaRiga(righe, r);
    r = succ;
  }

  // The deposits of the containers the goods rows need.
  bool derivate = false;
  bool errore = false;
  if (!sottraiResi) {
    for (const ARTC* r = righe.Testa; r != nullptr; r = r->Pasucc) {
      if (r->REC.CodArt.isEmpty() || CodiceCauzione(r->REC.CodArt)) continue;
      const QString collegamento = CampoArticoloCodice(r->REC.CodArt, CampoCollegamentoCauzione);
      const qsizetype cancelletto = collegamento.indexOf(QLatin1Char('#'));
      const QString contenitore = collegamento.left(cancelletto).trimmed();
      if (contenitore.isEmpty() || !CodiceCauzione(contenitore)) continue;
      const double fattore =
          cancelletto < 0 ? 0.0 : ConvertiRealeFlag(collegamento.mid(cancelletto + 1), 17, errore);
      const double quantita =
          fattore == 0.0 ? r->REC.QTA1 : std::nearbyint(r->REC.QTA1 * fattore + 0.499);
      if (ARTC* nodo = NodoConCodice(cauzioni, contenitore)) {
        nodo->REC.QTA1 += quantita;
        continue;
      }
      auto* nodo = new ARTC;
      AzzeraRiga(*nodo);
      nodo->REC.CodArt = contenitore;
      nodo->REC.QTA1 = quantita;
      MettiInTesta(cauzioni, nodo);
      derivate = true;
    }
  }

  // No empty rows before the new block.
  while (righe.Coda != nullptr && righe.Coda->REC.CodArt.trimmed().isEmpty() &&
         righe.Coda->REC.DSCR.trimmed().isEmpty()) {
    ARTC* ultima = righe.Coda;
    EliminaRiga(righe, ultima);
  }

  // Returns netted against the deposits.
  if (sottraiResi) {
    for (const ARTC* r = resi; r != nullptr; r = r->Pasucc) {
      if (ARTC* nodo = NodoConCodice(cauzioni, r->REC.CodArt))
        nodo->REC.QTA1 += r->REC.QTA1;
      else
        MettiInTesta(cauzioni, CopiaRiga(*r));
    }
    LiberaListaRighe(resi);
  }

  // The new block: the deposits, then the returns under their own heading.
  const bool conCauzioni = cauzioni != nullptr;
  if (conCauzioni) {
    AccodaRigaDescrizione(righe, QString());
    AccodaRigaDescrizione(righe, IntestazioneCauzioni);
    for (ARTC* n = cauzioni; n != nullptr; n = n->Pasucc) CompletaRigaDaArticolo(doc, n);
    AccodaLista(righe, cauzioni);
  }
  if (!sottraiResi) {
    if (resi != nullptr || (ScrittaResi && conCauzioni)) {
      AccodaRigaDescrizione(righe, QString());
      AccodaRigaDescrizione(righe, IntestazioneResi);
    }
    AccodaLista(righe, resi);
  }

  // Report rows whose data could not be read.
  SegnalaDatiErrati(errore, QStringLiteral("Calcolo Cauzioni"));
  return derivate;
}

}  // namespace qo
