/*
 * Decides which registry options can be edited, prepares their values for the window and turns the
 * edited values back into options to store. The facts read from the registry and the current
 * values together give the visibility, worked out during editing and again on storing, so that a
 * few boxes hidden by another choice are stored as off. The order is facts, prepared values,
 * editing, storing; the last step also takes the values as loaded, for the options the window does
 * not offer.
 */
#include "admin/archive_parameters_rules.h"

#include "registry/archive/archive_options.h"
#include "registry/values/field_queries.h"
#include "registry/values/progressive_codes.h"

#include <algorithm>
#include <memory>

namespace qo {

// A null registry gives the defaults, with no field present. Field indexes kept in the options are
// checked against the arity, so an index past the last field counts as a missing field.
FattiParametriArchivio LeggiFattiParametriArchivio(const RecArchivio* archivio) {
  FattiParametriArchivio f;
  if (archivio == nullptr) return f;
  const REC_DATILOC& d = archivio->DAT;
  const int arita = archivio->Arita;
  f.tipo = archivio->TipoArc7;
  f.articoliRegistro = archivio->TipoArc7 == AArticoli78;
  f.campo6 = EsisteCampo(archivio, 6);
  f.campo9 = EsisteCampo(archivio, 9);
  f.campo10 = EsisteCampo(archivio, 10);
  f.scadenza = IndiceValido(d.iNcScadenza, arita);
  f.colore = IndiceValido(d.iNcColSfo, arita);
  f.email = IndiceValido(d.iNcEmail, arita);
  f.note = EsisteCampo(archivio, d.NcNote);
  f.ricercaRapida = d.EsisteCampoRicercaRapidaOk || IndiceValido(d.iNcRicRapd, arita);
  f.gruppiRicerca = IndiceValido(d.iNcCatRic, arita);
  return f;
}

bool ArticoliPerParametri(const FattiParametriArchivio& fatti, const REC_DATILOC& valori) {
  return fatti.articoliRegistro || valori.TipoArchArticoliOk;
}

VisibilitaParametriArchivio CalcolaVisibilitaParametri(const FattiParametriArchivio& f,
                                                       const REC_DATILOC& v) {
  const bool art = ArticoliPerParametri(f, v);
  VisibilitaParametriArchivio s;
  s.codiceAuto = v.InserCodAutoOk;
  s.progressivo = s.codiceAuto && v.CodiceNumProgOk;
  s.codiceBarre = v.InsCodBarAutoOk;
  s.cap = !art && f.campo6;
  s.campoBarra = v.CampoBarra100_Ok;
  s.campiDuplicati = v.ContrDuplInserOk || v.ContrDuplFinalOk;
  s.piva = !art && f.campo9;
  s.codFisc = !art && f.campo10;
  // Built from piva and campiDuplicati, which must be set before this line.
  s.datiFiscali = s.piva && s.campiDuplicati;
  s.scadenza = f.scadenza;
  s.giorniScadenza = s.scadenza && v.GestScadenzaOk;
  s.email = f.email;
  s.campiOrdina = v.TP_ORDINA_AUTO == 1;
  s.note = f.note;
  s.pagineAggiuntive = v.GestNomiPagInsAnagOk;
  s.tipoArchivio = f.tipo == APersonale78;
  s.ricercaRapida = f.ricercaRapida;
  s.filtroRapida = s.ricercaRapida && v.ParGestireRicercaRapidaOk;
  s.peso = art;
  s.datiPeso = s.peso && v.RicCodBarre_PesoOk;
  // Gives way to the quick search: while filtroRapida is true this row is hidden, and storing then
  // clears its flag.
  s.gruppiDoc = !s.filtroRapida && f.gruppiRicerca;
  s.colore = f.colore;
  s.numCodFornit = art && !v.ListaCodArtForSulCampoOk;
  // The step between codes needs at least two code fields: with NumCodFornit 1 the row is hidden,
  // with 2 it appears.
  s.pasCodFornit = s.numCodFornit && v.NumCodFornit > 1;
  s.conai = s.piva;
  return s;
}

void ImpostaCampiDuplicatiFiscali(const RecArchivio* archivio, REC_DATILOC& valori) {
  valori.CAMPO_EL_CONTR1 = NumCampoAttivo(archivio, 9);
  valori.CAMPO_EL_CONTR2 = NumCampoAttivo(archivio, 10);
}

REC_DATILOC PreparaParametriArchivio(const RecArchivio* archivio,
                                     const FattiParametriArchivio& fatti, const REC_DATILOC& valori,
                                     double massimoCodice) {
  REC_DATILOC v = valori;
  // A box whose field the registry lacks is shown unticked.
  v.GestScadenzaOk = v.GestScadenzaOk && fatti.scadenza;
  v.GestColoreOk = v.GestColoreOk && fatti.colore;
  v.ControllarePivaOk = v.ControllarePivaOk && fatti.campo9;
  v.ControllareCFisOk = v.ControllareCFisOk && fatti.campo10;
  v.AggiornareCapOk = v.AggiornareCapOk && fatti.campo6;
  v.SegnErrIndEmailOk = v.SegnErrIndEmailOk && fatti.email;
  // The counter is a double, so empty is tested as below 0.1. A stored 57 stays; a stored 0 with
  // massimoCodice 123 becomes 123; a negative proposal becomes 0.
  if (v.Ultm_NumProg < 0.1) v.Ultm_NumProg = std::max(0.0, massimoCodice);
  // The fiscal duplicate fields are preset once for a registry of people.
  if (v.ContrDuplPivaCodFiscOkx && !ArticoliPerParametri(fatti, v)) {
    ImpostaCampiDuplicatiFiscali(archivio, v);
    // The flag has no row in the window, so it travels with the loaded values and is stored as
    // cleared on OK. After a cancel the registry still has it set, and the preset is made again at
    // the next opening.
    v.ContrDuplPivaCodFiscOkx = false;
  }
  return v;
}

REC_DATILOC MemorizzaParametriArchivio(const FattiParametriArchivio& fatti,
                                       const REC_DATILOC& caricati, const REC_DATILOC& mostrati) {
  REC_DATILOC d = mostrati;
  const VisibilitaParametriArchivio vis = CalcolaVisibilitaParametri(fatti, mostrati);
  // These boxes count only while they are shown.
  d.RicGruppiNeiDocOk = vis.gruppiDoc && mostrati.RicGruppiNeiDocOk;
  d.RicCodBarre_PesoOk = vis.peso && mostrati.RicCodBarre_PesoOk;
  d.CodiceNumProgOk = vis.codiceAuto && mostrati.CodiceNumProgOk;
  // The window's box accepts up to 999, but 100 typed there is stored as 69.
  d.NumPrezziAgg = std::clamp(mostrati.NumPrezziAgg, 0, 69);
  d.PasCodFornit = std::max(1, mostrati.PasCodFornit);
  // Overrides the step set above: the boxes for number and step are hidden in this mode and may
  // still hold other values.
  if (mostrati.ListaCodArtForSulCampoOk) {
    d.NumCodFornit = 1;
    d.PasCodFornit = 1;
  }
  d.StrRicercaRapida = mostrati.StrRicercaRapida.trimmed();
  // Not offered here: kept as loaded (the deposit flag too, so that an OK never switches the
  // deposits off behind the person's back).
  d.NumMagazzini = caricati.NumMagazzini;
  d.PrefCodArtCauzione = caricati.PrefCodArtCauzione.trimmed().toUpper();
  d.GestCauzioneOk = caricati.GestCauzioneOk;
  return d;
}

REC_DATILOC DefaultParametriArchivio(const RecArchivio* archivio, const REC_DATILOC& valori) {
  // ImpostaDatiArchMultiDefault writes into a whole registry, so it gets a scratch one that
  // carries just the kind and the options.
  auto copia = std::make_unique<RecArchivio>();
  copia->TipoArc7 = archivio->TipoArc7;
  copia->DAT = valori;
  ImpostaDatiArchMultiDefault(copia.get());
  return copia->DAT;
}

double ProgressivoProposto(RecArchivio* archivio) {
  // A result of 124 proposes 123 and 1 proposes 0; the lower limit keeps a 0 from becoming -1.
  return std::max(0.0, MassimoCodiceNumerico(archivio, 12) - 1.0);
}

// Entry 0 is a filler, so that index i is page i.
std::array<QString, 6> NomiPagineDefault(bool articoli, Tarchivio tipo) {
  if (articoli)
    return {QString(),
            QStringLiteral("Prezzi di Vendita"),
            QStringLiteral("Costi di Acquisto"),
            QStringLiteral("Informazioni"),
            QStringLiteral("Quantità"),
            QStringLiteral("Vendita")};
  return {QString(),
          QStringLiteral("Indirizzo"),
          QStringLiteral("Riferimenti"),
          QStringLiteral("Fatturato"),
          QStringLiteral("Fattura Elettronica"),
          tipo == AFornitori7 ? QStringLiteral("Acquisti") : QStringLiteral("Vendita")};
}

// The position in the list is the value kept in TpGestCartInCampo, so a new order would change the
// meaning of stored options.
QStringList VociCartellaElemento(bool articoli, const QString& elementoArticoli) {
  if (articoli)
    return {QStringLiteral("Codice ") + elementoArticoli, QStringLiteral("Percorso cartella"),
            QStringLiteral("Codice a Barre"), QStringLiteral("Descrizione")};
  return {QStringLiteral("Codice"), QStringLiteral("Percorso cartella"),
          QStringLiteral("Ragione Sociale"), QStringLiteral("Codice Fiscale")};
}

QStringList VociCampiParametriArchivio(const RecArchivio* archivio) {
  QStringList voci;
  if (archivio == nullptr) return voci;
  // Limits the fields read to 1..MaxCampiArchivio. Entry i - 1 is field i, which the combo boxes
  // rely on; field 3 starts with "03".
  const int arita = std::clamp(archivio->Arita, 0, MaxCampiArchivio);
  for (int i = 1; i <= arita; ++i)
    voci << QStringLiteral("%1  %2")
                .arg(i, 2, 10, QLatin1Char('0'))
                .arg(archivio->DatiCampi[i].NomeCampo);
  return voci;
}

}  // namespace qo
