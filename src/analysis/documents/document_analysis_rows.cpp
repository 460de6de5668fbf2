/*
 * Walks the stored documents of one type by series and year, hands those that pass the selection
 * to a callback, and supplies the row building, amounts and filters that are applied to them.
 * ScandisciDocumenti drives ScandisciAnno, which tests each key first and reads and tests the
 * header only for the keys left. One Documento is reused for a whole year file, so a visitor must
 * copy what it wants to keep and call LeggiRigheDoc during its own call. A false from the visitor
 * or from the progress callback travels up and ends the scan.
 */
#include "analysis/documents/document_analysis_rows.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/dates/dates.h"
#include "foundation/text/percentages.h"
#include "platform/file_io.h"

#include <cmath>

namespace qo::analisi_doc {

// Keeps date order but is no day count: 31/1/2024 gives 752990 and 1/2/2024 gives 752991, while
// the values of days that a short month lacks stay unused. Both sides of a comparison must come
// from this formula.
int ChiaveData(int giorno, int mese, int anno) {
  return giorno + mese * 31 + anno * 372;
}

REC_PNOTs RigaDaTestata(const Rec_TestFatt2v& t, bool dataCompetenza) {
  REC_PNOTs r;
  r.FORCLI = NomeIntestatarioDoc(t);
  if (dataCompetenza) {
    r.PNG = t.CpG;
    r.PNM = t.CpM;
    r.PNA = t.CpA;
  } else {
    r.PNG = t.DGG;
    r.PNM = t.DMM;
    r.PNA = t.DAA;
  }
  r.PnCodCli1 = t.CodCli1;
  r.PnCodCli2 = t.CodCli2;
  r.PnCodCli3 = t.CodCli3;
  r.PnCodIntCli = t.NOMECLIFATT;
  r.PnCitta = t.DestFattCit;
  r.PnProv = t.Prov.left(2);
  r.PnCap = t.Cap.left(5);
  r.PnZona = t.Zona.left(5);
  r.PnNuovoCli = t.NuovoCli;
  return r;
}

// CalcolaImportoRiga must run first, as Importo3 is read from the row right after it; the row is
// therefore not const.
double ImportoNettoRiga(ARTC& riga, bool prezziIvaCompresa) {
  CalcolaImportoRiga(riga);
  return ScorporaPerc(prezziIvaCompresa, riga.REC.IVA3, riga.Importo3);
}

// The threshold itself converts and the sign is kept: with a threshold of 1000, -193627 becomes
// -100 while 999 stays. A threshold of 0 converts every amount.
double ConvertiLire(double importo, double soglia) {
  return std::abs(importo) >= soglia ? importo / LireEuro : importo;
}

// --- Text filters.

bool PassaFiltriTesto(const REC_PNOTs& r, const FiltriTesto& f) {
  const std::pair<const FiltroTestoAnalisi*, const QString*> coppie[] = {
      {&f.codice, &r.Cod3},   {&f.descrizione, &r.Descr3}, {&f.nome, &r.FORCLI},
      {&f.citta, &r.PnCitta}, {&f.provincia, &r.PnProv},   {&f.zona, &r.PnZona}};
  // All active filters must match, so a row passes when none is active; f itself carries the
  // shared match switches.
  for (const auto& [filtro, campo] : coppie)
    if (filtro->attivo && !CorrispondeFiltroTesto(filtro->testo, *campo, f)) return false;
  return true;
}

// --- Categories.

bool FiltriCategorie::FiltroProdotti() const {
  return articoloA.scelta != SceltaCategoria::Tutte || articoloB.scelta != SceltaCategoria::Tutte ||
         articoloC.scelta != SceltaCategoria::Tutte ||
         merceologica.scelta != SceltaCategoria::Tutte;
}

// Rows made per document hold 0 in the four article codes, so the article filters are then tested
// against 0.
bool PassaFiltriCategorie(const REC_PNOTs& r, const FiltriCategorie& f) {
  if (!PassaFiltroCategoria(f.clienteA, r.PnCodCli1) ||
      !PassaFiltroCategoria(f.clienteB, r.PnCodCli2) ||
      !PassaFiltroCategoria(f.clienteC, r.PnCodCli3) ||
      !PassaFiltroCategoria(f.articoloA, r.PnCodProd1) ||
      !PassaFiltroCategoria(f.articoloB, r.PnCodProd2) ||
      !PassaFiltroCategoria(f.articoloC, r.PnCodProd3) ||
      !PassaFiltroCategoria(f.merceologica, r.PnCodProd0))
    return false;
  return PassaSceltaClienti(f.clienti, r.PnNuovoCli);
}

// --- Header conditions.

bool PassaCondizioniTestata(const Rec_TestFatt2v& testata, int tipo, const CondizioniTestata& c) {
  if (!c.prima.attiva) return true;
  QString valore = c.prima.valore.trimmed().toUpper();
  int campi = std::max(c.prima.campo, 0);
  bool negaSecondo = false, esattoSecondo = false;
  if (c.seconda.attiva) {
    valore += u'|' + c.seconda.valore.trimmed().toUpper();
    // Two list positions travel in one number: first 5 and second 12 give 12005, so the first must
    // stay below 1000. Negative positions count as 0.
    campi += 1000 * std::max(c.seconda.campo, 0);
    negaSecondo = c.seconda.non;
    esattoSecondo = c.seconda.uguale;
  }
  // In both pairs of switches the second condition's goes before the first's.
  return VerificaFiltroDoc(testata, tipo, valore, NumDomandeAggiuntive(), campi, negaSecondo,
                           c.prima.non, esattoSecondo, c.prima.uguale);
}

// --- The scan.

namespace {

// One year of one series. False when stopped.
bool ScandisciAnno(const ScansioneDoc& s, int serie, int anno, const VisitaDocumento& visita,
                   const AvanzamentoScansione& avanzamento, const QString& testo) {
  std::vector<FILEKEY_TESTFATT2f> chiavi;
  LeggiChiaviArchivio(s.tipo, anno, serie, chiavi);
  // Index 0 is not read as a document, so a year needs at least two keys; true lets the scan go on
  // with the next year.
  if (chiavi.size() < 2) return true;
  const QString nomeTst = NomeFileDoc(s.tipo, anno, serie, QStringLiteral("TST"), false);
  const QString nomeStr = NomeFileDoc(s.tipo, anno, serie, QStringLiteral("STR"), false);
  platform::FileDati tst;
  if (!platform::EsisteFile(nomeTst) || !tst.Apri(nomeTst, platform::FileDati::Modo::Lettura)) {
    platform::LeggiRisultatoIO();
    return true;
  }
  // The year's reading window, and the day-and-month window of the year.
  const int da = anno == s.annoDa ? ChiaveData(s.giornoDa, s.meseDa, anno) : ChiaveData(1, 1, anno);
  const int a = anno == s.annoA ? ChiaveData(s.giornoA, s.meseA, anno) : ChiaveData(31, 12, anno);
  const int periodoDa = ChiaveData(s.ggPeriodoDa, s.mmPeriodoDa, anno);
  const int periodoA = ChiaveData(s.ggPeriodoA, s.mmPeriodoA, anno);
  bool continua = true;
  Documento doc;
  doc.Tipo = s.tipo;
  doc.Anno = anno;
  doc.Bollettario = serie;
  // Every 1000 keys the wait window is updated again, so that a long year can be stopped.
  int passo = 0;
  for (std::size_t n = chiavi.size() - 1; n >= 1 && continua; --n) {
    // The count includes keys that the tests below reject. Leaving by break, not by return, lets
    // the file be closed.
    if (avanzamento && ++passo % 1000 == 0 && !avanzamento(testo)) {
      continua = false;
      break;
    }
    const FILEKEY_TESTFATT2f& k = chiavi[n];
    if (k.REC.NOMECLIFATT < 0 || k.STATO1 == 'A' || k.STATO1 == 'V') continue;
    // The competence date is in the header, so it is tested against the same limits only once the
    // header is read.
    if (!s.dataCompetenza && (k.DataDoc < da || k.DataDoc > a)) continue;
    if (s.periodoAnnuo && (k.DataDoc < periodoDa || k.DataDoc > periodoA)) continue;
    if (k.REC.NUMRECTEST < 0 || k.REC.NUMRECTEST >= NessunRecordDoc) continue;
    // The position in the key file is the document's number.
    doc.Numero = static_cast<std::int32_t>(n);
    doc.Chiave = k;
    // Drops the rows of the document visited before, as doc is reused.
    doc.Righe.Libera();
    if (!LeggiTestataDoc(tst, k.REC.NUMRECTEST, nomeStr, doc.Testata)) continue;
    const Rec_TestFatt2v& t = doc.Testata.REC;
    if (s.dataCompetenza) {
      const int c = ChiaveData(t.CpG, t.CpM, t.CpA);
      if (c < da || c > a) continue;
    }
    if (!AccessoDocumento(t)) continue;
    if (!PassaCondizioniTestata(t, s.tipo, s.condizioni)) continue;
    continua = visita(doc);
  }
  tst.Chiudi();
  platform::LeggiRisultatoIO();
  return continua;
}

}  // namespace

bool ScandisciDocumenti(const ScansioneDoc& s, const VisitaDocumento& visita,
                        const AvanzamentoScansione& avanzamento) {
  std::vector<int> serie = s.serie;
  const bool unica = serie.size() <= 1;
  if (serie.empty()) serie.push_back(BollettarioCorrente(s.tipo));
  for (const int b : serie) {
    for (int anno = s.annoDa; anno <= s.annoA; ++anno) {
      QString testo = QStringLiteral("Elaboro anno ") + QString::number(anno);
      if (!unica) testo += u'/' + LetteraBollettario(b);
      // Asked before each year file is opened, even one that turns out to be missing.
      if (avanzamento && !avanzamento(testo)) return false;
      if (!ScandisciAnno(s, b, anno, visita, avanzamento, testo)) return false;
    }
  }
  return true;
}

void LeggiRigheDoc(Documento& doc) {
  LeggiDettaglioCorrente(doc, true, false, false, false);
}

}  // namespace qo::analisi_doc
