/*
 * Adds up document amounts by group and calendar month, then lays the sums out year under year
 * with totals and percentage changes. EseguiConfronto prepares the table and walks the archives;
 * each accepted document becomes one record, or one per row, which AggiungiRecordConfronto filters
 * and adds to its cell. CostruisciVistaConfronto only reads that table, so the view can be rebuilt
 * without a new run. Both stages need the same parameters, because column positions, group heading
 * and number format come from them.
 */
#include "analysis/comparison/turnover_comparison.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/lire_euro.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "registry/archive/registry_names.h"
#include "registry/windows/categories.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

// Columns 0 to 2 hold key, ID and label, so months start at column 3. With several years from
// 2022, March 2024 is 24 + 3 + 2 = 29. In two-year mode the second year takes columns 15 to 26
// however far apart the years are; any year other than the first lands there, so callers must have
// excluded the others.
int ColonnaMese(const ParametriConfronto& p, int anno, int mese) {
  if (p.nAnni) return (anno - p.primoAnno) * 12 + mese + 2;
  return anno == p.primoAnno ? mese + 2 : mese + 14;
}

// The category number of a record for a category group.
int NumeroCategoria(const REC_PNOTs& rec, int gruppo) {
  switch (gruppo) {
    case CatClienteA:
      return rec.PnCodCli1;
    case CatClienteB:
      return rec.PnCodCli2;
    case CatClienteC:
      return rec.PnCodCli3;
    case CatArticoloA:
      return rec.PnCodProd1;
    case CatArticoloB:
      return rec.PnCodProd2;
    case CatArticoloC:
      return rec.PnCodProd3;
    default:
      return rec.PnCodProd0;
  }
}

bool FiltriTestoPassano(const ParametriConfronto& p, const REC_PNOTs& rec) {
  // The order of this array pairs each field with the filter at the same index in p.filtri; change
  // both together. Every active filter must pass.
  const QString* campi[6] = {&rec.Cod3,    &rec.Descr3, &rec.FORCLI,
                             &rec.PnCitta, &rec.PnProv, &rec.PnZona};
  for (int i = 0; i < 6; ++i) {
    const FiltroTestoAnalisi& f = p.filtri[std::size_t(i)];
    if (f.attivo && !CorrispondeFiltroTesto(f.testo, *campi[i], p.opzioniFiltri)) return false;
  }
  return true;
}

// A blank cell is zero; a cell that does not read as a number counts as zero and sets the flag.
double LeggiCella(const QString& cella, int codice, bool& errore) {
  if (cella.trimmed().isEmpty()) return 0.0;
  return ConvertiRealeFlag(cella, codice, errore);
}

// Running sum of a cell kept as text with the format code; zero written.
QString SommaTestoZero(const QString& somma, const QString& cella, int codice, bool& errore) {
  // The sum is read back from its formatted text at each step, so decimals that the format drops
  // are also missing from later additions.
  return FormattaNumero(codice, false,
                        LeggiCella(somma, codice, errore) + LeggiCella(cella, codice, errore));
}

}  // namespace

int CodiceFormatoConfronto(bool arrotondamentoPredefinito, int codiceArrotondamento, int misura) {
  if (!arrotondamentoPredefinito) return codiceArrotondamento;
  return misura == MisuraQuantita ? CodFormatoQuantita : CodFormatoImporti;
}

// The index must keep the meaning it has in ChiaveEtichettaConfronto, and 8 to 13 must stay the
// groupings by article data that RigheNecessarieConfronto tests. Category kind 6 is listed before
// kinds 3 to 5.
QString NomeRaggruppamentoConfronto(int indice) {
  switch (indice) {
    case 0:
      return NomeElementoClienti();
    case 1:
      return QStringLiteral("Città");
    case 2:
      return QStringLiteral("Provincia");
    case 3:
      return QStringLiteral("Zona");
    case 4:
      return QStringLiteral("Nuovi/Abituali");
    case 5:
      return NomeTipoCategoria(0);
    case 6:
      return NomeTipoCategoria(1);
    case 7:
      return NomeTipoCategoria(2);
    case 8:
      return NomeTipoCategoria(6);
    case 9:
      return NomeTipoCategoria(3);
    case 10:
      return NomeTipoCategoria(4);
    case 11:
      return NomeTipoCategoria(5);
    case 12:
      return QStringLiteral("Codice ") + NomeElementoArticoli();
    case 13:
      return QStringLiteral("Descrizione ") + NomeElementoArticoli();
    case 14:
      return QStringLiteral("Zona-") + NomeElementoClienti();
    default:
      return QString();
  }
}

// The key decides which records share a table row; the label is only what is shown. Grouping 0
// keys on the party's number, so two parties with the same name stay apart, while grouping 14 keys
// on zone and name and merges them within a zone. Grouping 12 keys on the code alone, so one code
// with two descriptions is still one row.
void ChiaveEtichettaConfronto(int raggruppamento, const REC_PNOTs& rec, QString& chiave,
                              QString& etichetta) {
  QString k;
  QString e;
  switch (raggruppamento) {
    case 0:
      k = QString::number(rec.CodInt);
      e = rec.FORCLI;
      break;
    case 1:
      k = e = rec.PnCitta;
      break;
    case 2:
      k = e = rec.PnProv;
      break;
    case 3:
      k = e = rec.PnZona;
      break;
    case 4:
      NomeTipoCliente(rec.PnNuovoCli, k);
      e = k;
      break;
    case 5:
      k = e = CategoriaConNumero(0, rec.PnCodCli1, 2);
      break;
    case 6:
      k = e = CategoriaConNumero(1, rec.PnCodCli2, 2);
      break;
    case 7:
      k = e = CategoriaConNumero(2, rec.PnCodCli3, 2);
      break;
    case 8:
      k = e = CategoriaConNumero(6, rec.PnCodProd0, 2);
      break;
    case 9:
      k = e = CategoriaConNumero(3, rec.PnCodProd1, 2);
      break;
    case 10:
      k = e = CategoriaConNumero(4, rec.PnCodProd2, 2);
      break;
    case 11:
      k = e = CategoriaConNumero(5, rec.PnCodProd3, 2);
      break;
    case 12:
      k = rec.Cod3;
      e = rec.Cod3 + QStringLiteral(" - ") + rec.Descr3;
      break;
    case 13:
      k = e = rec.Descr3;
      break;
    case 14:
      k = e = rec.PnZona + QLatin1Char('-') + rec.FORCLI;
      break;
    default:
      break;
  }
  k = PulisciTesto(k);
  e = PulisciTesto(e);
  // Records with a blank key are gathered in one group instead of being dropped.
  if (k.isEmpty()) k = QStringLiteral("- Altro");
  if (e.isEmpty()) e = QStringLiteral("- Altro");
  // Upper-casing makes "Roma" and "ROMA" one group; the label keeps the spelling of its record.
  chiave = Maiuscolo(k);
  etichetta = e;
}

// Tells whether the header alone can answer the request. Article filters, quantity, margin and
// groupings by article data need the rows; otherwise the run reads documents without them.
bool RigheNecessarieConfronto(const ParametriConfronto& p) {
  if (p.filtri[FiltroCodice].attivo || p.filtri[FiltroDescrizione].attivo) return true;
  if (p.misura == MisuraQuantita || p.misura == MisuraMargine) return true;
  // The loop relies on the article categories being contiguous in the enumeration, from
  // CatArticoloA to CatMerceologica.
  for (int g = CatArticoloA; g <= CatMerceologica; ++g)
    if (p.categorie[std::size_t(g)].scelta != SceltaCategoria::Tutte) return true;
  return p.raggruppamento >= 8 && p.raggruppamento <= 13;
}

int ColonneDatiConfronto(const ParametriConfronto& p) {
  // Three fixed columns plus 12 per year: 27 for two years, and for 2021 to 2023 2 * 12 + 15 = 39.
  if (!p.nAnni) return 27;
  return std::max(0, p.ultimoAnno - p.primoAnno) * 12 + 15;
}

void PreparaDatiConfronto(DatiConfronto& dati, const ParametriConfronto& p) {
  auto& t = dati.tabella;
  t.SospendiAggiornamenti();
  t.Svuota(0, 0);
  t.ImpostaColonne(ColonneDatiConfronto(p));
  if (t.Righe() < 300) t.ImpostaRighe(t.Righe() + 300);
  t.ImpostaCella(0, 0, QStringLiteral("Dato Ric"));
  t.ImpostaCella(1, 0, QStringLiteral("ID"));
  t.ImpostaCella(2, 0, NomeRaggruppamentoConfronto(p.raggruppamento));
  const int ultimo = std::max(p.primoAnno, p.ultimoAnno);
  for (int anno = p.primoAnno; anno <= ultimo; ++anno) {
    // Years between the two compared have no columns of their own; ColonnaMese would place them in
    // the second year's block.
    if (!p.nAnni && anno != p.primoAnno && anno != p.ultimoAnno) continue;
    for (int m = 1; m <= 12; ++m) {
      const int c = ColonnaMese(p, anno, m);
      if (c < t.Colonne())
        t.ImpostaCella(c, 0, NomeMese(m) + QLatin1Char(' ') + QString::number(anno));
    }
  }
  t.RiprendiAggiornamenti();
  // -1 stands for no groups yet. The key index must be emptied together with the table, since it
  // holds row numbers of that table.
  dati.ultimaRiga = -1;
  dati.letti = 0;
  dati.usati = 0;
  dati.righeLette = false;
  dati.righeGruppi.clear();
}

void AggiungiRecordConfronto(DatiConfronto& dati, const ParametriConfronto& p,
                             const REC_PNOTs& rec) {
  // The date tests come first because ColonnaMese gives a meaningful column only for months 1 to
  // 12 and the years compared.
  if (rec.PNM < 1 || rec.PNM > 12) return;
  if (p.nAnni) {
    if (rec.PNA < p.primoAnno || rec.PNA > p.ultimoAnno) return;
  } else if (rec.PNA != p.primoAnno && rec.PNA != p.ultimoAnno) {
    return;
  }
  // A zero amount is dropped before the lookup, so it cannot create a group of its own.
  if (!DiversoDaZero(rec.PnImporto2)) return;
  for (int g = 0; g < 7; ++g)
    if (!PassaFiltroCategoria(p.categorie[std::size_t(g)], NumeroCategoria(rec, g))) return;
  if (!PassaSceltaClienti(SceltaClientiDaLettera(p.clienti), rec.PnNuovoCli)) return;

  QString chiave;
  QString etichetta;
  ChiaveEtichettaConfronto(p.raggruppamento, rec, chiave, etichetta);
  auto& t = dati.tabella;
  auto& indice = dati.righeGruppi;
  int riga;
  const auto trovata = indice.constFind(chiave);
  if (trovata != indice.constEnd()) {
    riga = *trovata;
  } else {
    // Row 0 holds the headings, so the first group gets max(-1, 0) + 1 = 1 and later ones follow
    // in order of first appearance.
    riga = std::max(dati.ultimaRiga, 0) + 1;
    if (riga >= t.Righe()) t.ImpostaRighe(t.Righe() + 300);
    indice.insert(chiave, riga);
  }
  dati.ultimaRiga = std::max(dati.ultimaRiga, riga);
  const int colonna = ColonnaMese(p, rec.PNA, rec.PNM);
  t.ImpostaCella(0, riga, chiave);
  t.ImpostaCella(2, riga, etichetta);
  // Written again for each record: in a group of several parties, such as a town, the ID is that
  // of the last record added, and so is the label.
  t.ImpostaCella(1, riga, QString::number(rec.CodInt));
  t.ImpostaCella(colonna, riga,
                 SommaTestoNumerico(t.Cella(colonna, riga), p.codiceFormato, rec.PnImporto2));
  ++dati.usati;
}

void ElaboraDocumentoConfronto(DatiConfronto& dati, const ParametriConfronto& p,
                               const Documento& doc, int anno) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const FiltroTestataConfronto& ft = p.filtroTestata;
  // The header filter is tested once per document, before any record is built or counted.
  if (ft.attivo &&
      !VerificaFiltroDoc(t, p.tipo, ft.testo, NumDomandeAggiuntive(), ft.campi, ft.negaSecondo,
                         ft.negaPrimo, ft.esattoSecondo, ft.esattoPrimo))
    return;

  REC_PNOTs rec;
  rec.FORCLI = NomeIntestatarioDoc(t);
  if (p.competenza) {
    rec.PNG = std::int16_t(t.CpG);
    rec.PNM = std::int16_t(t.CpM);
    rec.PNA = std::int16_t(t.CpA);
    const int data = CodificaData31(rec.PNG, rec.PNM, rec.PNA);
    // With p.competenza the record takes the Cp date, which must fall in the year of the archive
    // being read. A document in the 2023 archive with a Cp date of 10 January 2024 is left out,
    // even when 2024 is compared too.
    if (data < CodificaData31(1, 1, anno) || data > CodificaData31(31, 12, anno)) return;
  } else {
    rec.PNG = std::int16_t(t.DGG);
    rec.PNM = std::int16_t(t.DMM);
    rec.PNA = std::int16_t(t.DAA);
  }
  rec.PnCodCli1 = t.CodCli1;
  rec.PnCodCli2 = t.CodCli2;
  rec.PnCodCli3 = t.CodCli3;
  rec.PnCitta = t.DestFattCit;
  rec.PnProv = t.Prov.left(2);
  rec.PnCap = t.Cap.left(5);
  rec.PnZona = t.Zona.left(5);
  rec.PnNuovoCli = t.NuovoCli;
  rec.CodInt = t.NOMECLIFATT;

  // One record for the whole document. The article fields stay empty, which is harmless because
  // any filter or grouping that uses them forces the row path below.
  if (!RigheNecessarieConfronto(p)) {
    double valore = p.misura == MisuraImponibile ? t.TOT_IMPONIBILE + t.TOT_NON_SOGG
                                                 : t.TOT_FATTURA + t.TotaleRitAcc;
    // Credit notes count as negative, so they reduce the month's sum.
    if (t.NotaCreditoOk) valore = -valore;
    // Only amounts whose absolute value reaches sogliaLire are converted; the negated test
    // includes an amount equal to the threshold.
    if (p.lireOk && !(std::fabs(valore) < p.sogliaLire)) valore = EuroDaLire(valore);
    rec.PnImporto2 = valore;
    ++dati.letti;
    if (FiltriTestoPassano(p, rec)) AggiungiRecordConfronto(dati, p, rec);
    return;
  }

  dati.righeLette = true;
  for (const ARTC& riga : doc.Righe) {
    // Gift rows count towards quantities but not towards amounts.
    if (p.misura != MisuraQuantita && RigaOmaggio(&riga)) continue;
    const Rec_DettFatt2v& r = riga.REC;
    double valore;
    if (p.misura == MisuraQuantita) {
      valore = r.QTA1;
    } else {
      // The calculation writes its results into the row it is given, so it works on a copy and the
      // document stays unchanged.
      ARTC copia = riga;
      CalcolaImportoRiga(copia);
      valore = ScorporaPerc(PrezziIvaCompresaOk, r.IVA3, copia.Importo3);
      if (p.misura == MisuraTotale) valore *= FattorePerc(r.IVA3);
      // Margin is the row's net amount less quantity times CstUlt: a net amount of 100 for 3
      // pieces at a CstUlt of 20 gives 40.
      if (p.misura == MisuraMargine) valore -= r.QTA1 * r.CstUlt;
    }
    if (!DiversoDaZero(valore)) continue;
    if (t.NotaCreditoOk) valore = -valore;
    // Each row starts from a fresh copy of the header record, so no article data carries over from
    // the row before.
    REC_PNOTs righe = rec;
    righe.Cod3 = r.CodArt;
    righe.Descr3 = r.DSCR;
    righe.PnCodProd0 = r.CodProd0;
    righe.PnCodProd1 = r.CodProd1;
    righe.PnCodProd2 = r.CodProd2;
    righe.PnCodProd3 = r.CodProd3;
    righe.PnImporto2 = valore;
    // letti counts records before the text filters, usati those actually added to the table.
    ++dati.letti;
    if (FiltriTestoPassano(p, righe)) AggiungiRecordConfronto(dati, p, righe);
  }
}

// Returns false only when the progress callback asks to stop. An archive whose keys cannot be
// read, or a document that cannot be loaded, is passed over and the run goes on.
bool EseguiConfronto(DatiConfronto& dati, const ParametriConfronto& p,
                     const AvanzamentoConfronto& avanzamento) {
  PreparaDatiConfronto(dati, p);
  // Set before the scan, so after an interrupted run the view can still be built from the sums
  // collected so far.
  dati.datiPresenti = true;
  if (p.ultimoAnno < p.primoAnno) return true;
  const bool conRighe = RigheNecessarieConfronto(p);
  const bool unico = BollettarioUnico(p.tipo);
  std::vector<int> anni;
  if (p.nAnni) {
    for (int a = p.primoAnno; a <= p.ultimoAnno; ++a) anni.push_back(a);
  } else {
    anni = {p.primoAnno, p.ultimoAnno};
  }
  std::vector<FILEKEY_TESTFATT2f> chiavi;
  for (const int serie : p.serie) {
    const QString suffisso =
        unico ? QString() : QLatin1Char('/') + QChar(QLatin1Char('A').unicode() + serie);
    for (const int anno : anni) {
      const QString testo = QStringLiteral("Elaboro anno ") + QString::number(anno) + suffisso;
      if (avanzamento && !avanzamento(testo, 0, 0)) return false;
      if (!LeggiChiaviArchivio(p.tipo, anno, serie, chiavi)) continue;
      const int inizioAnno = CodificaData31(1, 1, anno);
      const int fineAnno = CodificaData31(31, 12, anno);
      // The period's days and months are applied to each year in turn: 1 March to 31 May selects
      // those three months in every year compared.
      const int inizioPeriodo = CodificaData31(p.giornoDa, p.meseDa, anno);
      const int finePeriodo = CodificaData31(p.giornoA, p.meseA, anno);
      const int totale = int(chiavi.size()) - 1;
      // The position in the key list is the document number, and entry 0 is not used. An empty
      // list gives totale = -1, so the loop does not run. Numbers go from the highest down while
      // the reported progress rises from 0.
      for (int n = totale; n >= 1; --n) {
        if (avanzamento && !avanzamento(testo, totale - n, totale)) return false;
        const FILEKEY_TESTFATT2f& k = chiavi[std::size_t(n)];
        // The tests on the key come before the document is loaded, which spares reading documents
        // that would be dropped anyway.
        if (k.REC.NOMECLIFATT < 0 || k.STATO1 == 'A' || k.STATO1 == 'V') continue;
        // With p.competenza the document date may lie outside the year; ElaboraDocumentoConfronto
        // checks the Cp date instead.
        if (!p.competenza && (k.DataDoc < inizioAnno || k.DataDoc > fineAnno)) continue;
        if (p.periodoOk && (k.DataDoc < inizioPeriodo || k.DataDoc > finePeriodo)) continue;
        Documento doc;
        doc.Tipo = p.tipo;
        doc.Anno = anno;
        doc.Bollettario = serie;
        doc.Numero = n;
        const bool letto = conRighe ? LeggiDocumento(doc) : LeggiDocumentoSenzaRighe(doc);
        if (!letto) continue;
        // A document to which access is refused adds nothing to the sums or the counters.
        if (!AccessoDocumento(doc.Testata.REC)) continue;
        ElaboraDocumentoConfronto(dati, p, doc, anno);
      }
    }
  }
  return true;
}

// --- The display.

int AltezzaBloccoConfronto(const ParametriConfronto& p, bool incrementi) {
  // A block is a heading row, a row per year and, with increases, a row per pair of adjacent
  // years. For 2021 to 2023, k is 2: 4 rows without increases, 1 + 3 + 2 = 6 with them.
  if (!p.nAnni) return incrementi ? 4 : 3;
  const int k = p.ultimoAnno - p.primoAnno;
  return incrementi ? 2 * k + 2 : k + 2;
}

// The later value comes first and the earlier one, the base of the percentage, second.
QString IncrementoPercTesto(double b, double a) {
  QString testo;
  VariazionePercZero(true, testo, b, a);
  return testo;
}

// Returns true when a cell did not read as a number and was counted as zero. False also covers the
// cases where nothing is built because there is no data or the year span is refused; the view is
// then left as it was.
bool CostruisciVistaConfronto(const DatiConfronto& dati, const ParametriConfronto& p,
                              bool incrementi, platform::ModelloGriglia& vista) {
  if (!dati.datiPresenti) return false;
  const int k = p.nAnni ? p.ultimoAnno - p.primoAnno : 1;
  if (p.nAnni && (k < 0 || k > 60)) return false;
  const int f = p.codiceFormato;
  const auto& d = dati.tabella;
  const int gruppi = std::max(dati.ultimaRiga, 0);
  const int altezza = AltezzaBloccoConfronto(p, incrementi);
  // The years shown, each with its data columns.
  std::vector<int> anni;
  if (p.nAnni) {
    for (int a = p.primoAnno; a <= p.ultimoAnno; ++a) anni.push_back(a);
  } else {
    anni = {p.primoAnno, p.ultimoAnno};
  }
  // Data columns: year index x 12 + month + 2 in both modes.
  auto colonnaDati = [](std::size_t indiceAnno, int mese) {
    return int(indiceAnno) * 12 + mese + 2;
  };
  bool errore = false;

  vista.SospendiAggiornamenti();
  vista.Svuota(0, 0);
  vista.ImpostaColonne(14);
  vista.ImpostaRighe(p.nAnni ? (gruppi + 1) * altezza + 4 : gruppi * altezza + 7);
  vista.ImpostaCella(0, 0, QStringLiteral("N"));
  vista.ImpostaCella(1, 0, NomeRaggruppamentoConfronto(p.raggruppamento));
  for (int m = 1; m <= 12; ++m) vista.ImpostaCella(m + 1, 0, NomeMese(m));

  const std::size_t nAnni = anni.size();
  // Monthly sums over the groups and yearly totals, as running texts.
  std::vector<std::array<QString, 13>> somme(nAnni);
  auto testoAnno = [](int anno) {
    return QStringLiteral(" <Anno ") + QString::number(anno) + QStringLiteral("> ");
  };
  auto testoCoppia = [&](std::size_t i) {
    if (!p.nAnni) return QStringLiteral(" <Incremento> ");
    return QStringLiteral(" <") + QString::number(anni[i]) + QLatin1Char('-') +
           QString::number(anni[i] + 1) + QStringLiteral("> ");
  };

  int r = 1;
  for (int g = 1; g <= gruppi; ++g) {
    vista.ImpostaCella(0, r, QString::number(g));
    vista.ImpostaCella(1, r, d.Cella(2, g));
    std::vector<double> totali(nAnni, 0.0);
    for (std::size_t i = 0; i < nAnni; ++i) {
      QString totale;
      for (int m = 1; m <= 12; ++m) {
        const QString cella = d.Cella(colonnaDati(i, m), g);
        vista.ImpostaCella(m + 1, r + 1 + int(i), cella);
        // The group's total is summed from the same cell texts that are shown, so it agrees with
        // the figures in its row.
        totale = SommaTestoZero(totale, cella, f, errore);
        somme[i][std::size_t(m)] = SommaTestoZero(somme[i][std::size_t(m)], cella, f, errore);
      }
      somme[i][0] = SommaTestoZero(somme[i][0], totale, f, errore);
      totali[i] = LeggiCella(totale, f, errore);
      vista.ImpostaCella(1, r + 1 + int(i), totale + testoAnno(anni[i]));
    }
    if (incrementi) {
      for (std::size_t i = 0; i + 1 < nAnni; ++i) {
        // Increase rows follow the heading and all year rows of the block.
        const int ri = r + 1 + int(nAnni) + int(i);
        vista.ImpostaCella(1, ri, IncrementoPercTesto(totali[i + 1], totali[i]) + testoCoppia(i));
        for (int m = 1; m <= 12; ++m) {
          const QString prima = d.Cella(colonnaDati(i, m), g);
          // No earlier amount means no base for a percentage, so the cell stays blank. A blank
          // later month does count, as a fall to zero.
          if (prima.trimmed().isEmpty()) continue;
          const double a = LeggiCella(prima, f, errore);
          const double b = LeggiCella(d.Cella(colonnaDati(i + 1, m), g), f, errore);
          vista.ImpostaCella(m + 1, ri, IncrementoPercTesto(b, a));
        }
      }
    }
    r += altezza;
    // Keeps at least 4 rows free below the current position before the next block is written.
    if (vista.Righe() - r < 4) vista.ImpostaRighe(r + 100);
  }

  // The totals of all groups: always the increases in two-year mode.
  const bool incrementiTotali = incrementi || !p.nAnni;
  // Heading, years and pairs: three years with increases take 1 + 3 + 2 = 6 rows. The view is
  // enlarged first if they do not fit.
  const int righeTotali = 1 + int(nAnni) + (incrementiTotali ? int(nAnni) - 1 : 0);
  if (vista.Righe() < r + righeTotali + 1) vista.ImpostaRighe(r + righeTotali + 1);
  vista.ImpostaCella(1, r, QStringLiteral(" Totali"));
  std::vector<double> totali(nAnni, 0.0);
  for (std::size_t i = 0; i < nAnni; ++i) {
    const int ri = r + 1 + int(i);
    for (int m = 1; m <= 12; ++m)
      vista.ImpostaCella(m + 1, ri,
                         FormattaNumero(f, false, LeggiCella(somme[i][std::size_t(m)], f, errore)));
    totali[i] = LeggiCella(somme[i][0], f, errore);
    vista.ImpostaCella(1, ri, FormattaNumero(f, false, totali[i]) + testoAnno(anni[i]));
  }
  if (incrementiTotali) {
    for (std::size_t i = 0; i + 1 < nAnni; ++i) {
      const int ri = r + 1 + int(nAnni) + int(i);
      vista.ImpostaCella(1, ri, IncrementoPercTesto(totali[i + 1], totali[i]) + testoCoppia(i));
      for (int m = 1; m <= 12; ++m) {
        // Unlike the group blocks, every month gets an increase here, including one whose earlier
        // sum is zero.
        const double a = LeggiCella(somme[i][std::size_t(m)], f, errore);
        const double b = LeggiCella(somme[i + 1][std::size_t(m)], f, errore);
        vista.ImpostaCella(m + 1, ri, IncrementoPercTesto(b, a));
      }
    }
  }
  vista.RiprendiAggiornamenti();
  return errore;
}

}  // namespace qo
