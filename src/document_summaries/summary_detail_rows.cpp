/*
 * Fills the grid that lists the single rows of the chosen documents and later works on the text of
 * that grid. CaricaRiepilogoDettaglio reads the headers book by book under a lock, sets aside the
 * entries that fail the filters, loads and optionally groups the rows, and has ScrittoreRighe
 * write them document by document. In the margin view UnisciPerDocumento then folds the lines into
 * one per document. Totals, hiding a line and rebuilding article rows read the cells back, so the
 * marks and blanks put before the values are part of the format these steps share. The caller's
 * list is modified along the way: entries set aside stay linked but lose their record positions.
 */
#include "document_summaries/summary_detail_rows.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/files/document_lookups.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "registry/values/article_prices.h"
#include "registry/values/field_queries.h"
#include "registry/windows/categories.h"
#include "warehouse/document_stock_services.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace qo {

namespace {

// Growing in blocks avoids resizing the grid for each line written.
constexpr int RigheAggiunte = 30;
// Stored as the record position of an entry set aside; VoceDelLibro tests for it.
constexpr std::int32_t PosizioneScartata = NessunLimiteRiepilogo;

// The columns written as a mark ("*" for a grouped line), a blank and the value.
bool ColonnaSegnata(int c) {
  // Columns left out here hold bare values: number, code, description, quantity, price, amount,
  // unit and packages. Column 39, the total weight, is left out as well because
  // CalcolaTotaliDettaglio writes it with a mark of its own.
  return c == 2 || c == 3 || c == 7 || (c >= 11 && c <= 18) || (c >= 20 && c <= 38) ||
         (c >= 40 && c <= 44);
}

// The number of a cell, marks and blanks left out; an empty cell reads 0.
double NumeroCella(const platform::Griglia& g, int colonna, int riga, int codice, bool& errore) {
  // Undoes what the writer puts before a value: "* 12,50" is read as "12,50".
  QString testo = g.Cella(colonna, riga);
  testo.remove(u'*');
  testo = testo.trimmed();
  if (testo.isEmpty()) return 0.0;
  return ConvertiRealeFlag(testo, codice, errore);
}

// Used both when weights are written and when the totals read them back, so the two sides agree on
// the format.
int FormatoPeso() {
  return CodFormatoCampoNumArticoli(48, 17);
}

// The grid grows by RigheAggiunte whenever a line falls outside; column 0 numbers every line.
void AssicuraRiga(platform::Griglia& g, int riga) {
  if (riga < g.rowCount()) return;
  const int prima = g.rowCount();
  int righe = prima;
  while (riga >= righe) righe += RigheAggiunte;
  g.setRowCount(righe);
  for (int r = std::max(prima, 1); r < righe; ++r)
    g.ImpostaCella(ColDett::Progr, r, QString::number(r));
}

// The document list's entries of one book that the summary still keeps.
bool VoceDelLibro(const ElemElencoDoc* e, int anno, int serie) {
  return e->Anno == anno && e->Bollettario == serie && e->RecTestata != PosizioneScartata;
}

// The entry is not unlinked or freed, since other code still walks the list. Clearing both
// positions makes later passes of PerOgniTestata skip it.
void ScartaVoce(ElemElencoDoc* e) {
  e->RecTestata = PosizioneScartata;
  e->RecDettaglio = PosizioneScartata;
}

// The headers of a TST file read a run of records at a time: the listed documents of a book
// mostly lie in the order of their records, so one read serves many headers. Only the last
// run is kept.
class BloccoTestate {
 public:
  static constexpr qint64 RecordPerLettura = 16;
  // The file is held by reference and must stay open as long as the block is used. The buffer is
  // sized once for a full run.
  BloccoTestate(platform::FileDati& file, qint64 record)
      : file_(file),
        record_(record),
        dati_(static_cast<std::size_t>(RecordPerLettura * DimRecTestataDoc)) {}
  // Header r, valid until the next call; nullptr when it lies outside the file or cannot be
  // read.
  const char* Leggi(qint64 r) {
    if (r < 0 || r >= record_) return nullptr;
    // Reads only when r falls outside the run held. With records 16 to 31 held, record 40 loads 40
    // to 55; going back to 39 then reads again, so lists far out of record order gain little.
    if (r < primo_ || r >= primo_ + numero_) {
      // The run is cut at the end of the file: with 50 records, a read from 40 asks for 10.
      const qint64 voluti = std::min(RecordPerLettura, record_ - r);
      const qint64 letti = file_.LeggiFino(r * DimRecTestataDoc, dati_.data(),
                                           voluti * DimRecTestataDoc);
      primo_ = r;
      // The division drops a record read only in part, and a failed read counts as no records.
      numero_ = letti < 0 ? 0 : letti / DimRecTestataDoc;
      // An empty run makes the next call read again. A read that reported no failure but brought
      // less than one record is recorded as a read past the end.
      if (numero_ == 0) {
        if (letti >= 0) platform::ImpostaRisultatoIO(platform::IO_LETTURA_OLTRE_FINE);
        return nullptr;
      }
    }
    return dati_.data() + (r - primo_) * DimRecTestataDoc;
  }

 private:
  platform::FileDati& file_;
  qint64 record_;
  qint64 primo_ = 0;
  qint64 numero_ = 0;
  std::vector<char> dati_;
};

// For every book of the chosen series letters (each letter once) and years that still has
// entries, under the store's shared lock with its header file open, each such entry's header
// is read and handed to azione with the entry; an entry whose header lies outside the file is
// set aside. A book whose lock or file fails is reported in avvisi.
template <typename Azione>
void PerOgniTestata(ElemElencoDoc* lista, const DatiRiepDett& d, QStringList& avvisi,
                    Azione&& azione) {
  std::vector<int> serieViste;
  for (const QChar lettera : d.Bollettari) {
    // Letters are brought into the range A to L: "a" and "A" are both series 0, and letters beyond
    // L end up as 11. The check for repeats comes after this step, so two letters that fall on the
    // same series are handled once.
    const int serie = std::clamp(static_cast<int>(lettera.toUpper().unicode()) - 'A', 0, 11);
    if (std::find(serieViste.begin(), serieViste.end(), serie) != serieViste.end()) continue;
    serieViste.push_back(serie);
    for (int anno = d.AnnoDa; anno <= d.AnnoA; ++anno) {
      // The list is searched first, so that a book without entries is neither locked nor opened.
      bool voci = false;
      for (const ElemElencoDoc* e = lista; e != nullptr && !voci; e = e->Succ)
        voci = VoceDelLibro(e, anno, serie);
      if (!voci) continue;
      const QString libro = TitoloArchivioDoc(d.Tipo) + QStringLiteral(", bollettario ") +
                            QChar(u'A' + serie) + QStringLiteral(", anno ") + QString::number(anno);
      // A true result means the lock was not obtained. Once it has been obtained, each way out
      // below has to release it again.
      if (BloccaArchivioDoc(d.Tipo, anno, serie)) {
        avvisi << QStringLiteral("Archivio bloccato, righe non elencate: ") + libro;
        continue;
      }
      platform::FileDati file;
      if (!file.Apri(NomeFileDoc(d.Tipo, anno, serie, QStringLiteral("TST"), false),
                     platform::FileDati::Modo::Lettura)) {
        platform::LeggiRisultatoIO();
        SbloccaArchivioDoc(d.Tipo, anno, serie);
        avvisi << QStringLiteral("Archivio non leggibile, righe non elencate: ") + libro;
        continue;
      }
      // The file's size and its strings file once per book, not once per header.
      const qint64 record = file.Dimensione() / DimRecTestataDoc;
      FileStringheDoc stringhe(NomeFileDoc(d.Tipo, anno, serie, QStringLiteral("STR"), false),
                               false);
      BloccoTestate blocco(file, record);
      int nonLette = 0;
      FileRec_TestFatt2v testata;
      // Entries are handed over in list order within a book, and books by series letter and then
      // year. This is the order in which the documents appear in the grid.
      for (ElemElencoDoc* e = lista; e != nullptr; e = e->Succ) {
        if (!VoceDelLibro(e, anno, serie)) continue;
        const char* dati = blocco.Leggi(e->RecTestata);
        if (dati == nullptr) {
          ScartaVoce(e);
          ++nonLette;
          continue;
        }
        // fromRawData does not copy: the bytes still belong to the block's buffer, so the header
        // has to be unpacked before the next call of Leggi.
        testata = SpacchettaTestataFile(QByteArray::fromRawData(dati, DimRecTestataDoc), &stringhe);
        azione(*e, testata);
      }
      // Both files are closed before the lock is released, so nothing of the book is still open
      // when others get it.
      stringhe.Chiudi();
      file.Chiudi();
      platform::LeggiRisultatoIO();
      SbloccaArchivioDoc(d.Tipo, anno, serie);
      // One notice with the count stands for all unreadable headers of the book, for example "3
      // testate non leggibili".
      if (nonLette > 0)
        avvisi << QStringLiteral("%1 testate non leggibili: ").arg(nonLette) + libro;
    }
  }
}

// The document filter on a header.
bool TestataPassaFiltri(const DatiRiepDett& d, const Rec_TestFatt2v& t) {
  // The conditions are joined by "and": the first that fails rejects the document. A blank search
  // text and a phase type or number of 0 do not filter.
  const OpzioniRiepilogo& o = d.Opzioni;
  if (!d.TestoRicerca.trimmed().isEmpty() &&
      !VerificaFiltroDoc(t, d.Tipo, d.TestoRicerca, NumDomandeAggiuntive(), d.CampiRicerca,
                         o.RicercaNon2, o.RicercaNon1, o.RicercaUguale2, o.RicercaUguale1))
    return false;
  if (o.FiltroDettDestOk &&
      !TestoCorrispondeDettaglio(NomeIntestatarioDoc(t), o.FiltroDettDestinatario,
                                 o.FiltroDettDestInizia, o.FiltroDettDestContiene))
    return false;
  if (d.FaseTipo > 0 && t.TipoLavDoc != d.FaseTipo) return false;
  if (d.FaseNumero > 0 && t.NumFaseDoc != d.FaseNumero) return false;
  if (!FiltroSiNo(d.FasiConcluse, t.FaseDocFineOk)) return false;
  if (!TipoFEConsentito(t, d.FattureElettroniche)) return false;
  if (!FiltroSiNo(d.NoteCredito, t.NotaCreditoOk)) return false;
  return AccessoDocumento(t);
}

// Has to follow RigaPassaFiltriDettaglio: a filter added there but not here would not run when it
// is the only one set. Amount filter values other than 1 and 2 do nothing in either place.
bool FiltroRigheAttivo(const OpzioniRiepilogo& o) {
  return o.FiltroDettCodiceOk || o.FiltroDettDescrOk || o.FiltroDettColAggOk ||
         o.FiltroImportoDettaglio == 1 || o.FiltroImportoDettaglio == 2;
}

// What the lines of a document's rows show of its header, taken when the header is read so
// that each header is read and unpacked once.
struct TestataDettaglio {
  // Points into the caller's list, which must outlive this object.
  ElemElencoDoc* voce = nullptr;
  // Applied to the unit price of each of the document's rows, so that the amounts shown include
  // the header discounts.
  double fattoreTestata = 1.0;
  QString doc, data, nome, destNome, destIndirizzo, destCitta;

  static TestataDettaglio Da(ElemElencoDoc& e, Rec_TestFatt2v& t) {
    TestataDettaglio h;
    h.voce = &e;
    h.fattoreTestata = FattoreScontiTestata(t);
    // Adds the series letter to the printed number: "15" in series 1 becomes "15/B".
    h.doc = NumeroDocStampa(t) + u'/' + QChar(u'A' + std::clamp(e.Bollettario, 0, 11));
    h.data = FormattaData(t.DGG, t.DMM, t.DAA);
    h.nome = NomeIntestatarioDoc(t);
    h.destNome = t.DestMercNom;
    h.destIndirizzo = t.DestMercInd;
    h.destCitta = t.DestMercCit;
    return h;
  }
};

// A text of a marked column as a plain line (" " and the text) and as a grouped line ("* "
// and the text) shows it; both null for an empty text.
struct TestiSegnati {
  // Index 0 is the plain form, index 1 the grouped one. For an empty value both stay null, which
  // is what cellaSegnata tests before it blanks a cell.
  QString riga[2];
  QString testo;  // the text itself, for an unmarked column
  explicit TestiSegnati(const QString& valore = QString()) : testo(valore) {
    if (valore.isEmpty()) return;
    riga[0] = QStringLiteral(" ") + valore;
    riga[1] = QStringLiteral("* ") + valore;
  }
};

// The texts of the numbers of a column whose values repeat over many rows (quantities,
// packages, VAT rates), each formatted and marked once.
class NumeriRipetuti {
 public:
  explicit NumeriRipetuti(int formato) : formato_(formato) {}
  const TestiSegnati& Testi(double valore) {
    // NaN is not equal to itself, so as a key it would not be found again and would add an entry
    // at each call. Such values are formatted afresh into one spare slot.
    if (!std::isfinite(valore)) {
      altro_ = TestiSegnati(FormattaNumero(formato_, true, valore));
      return altro_;
    }
    auto trovato = testi_.find(valore);
    if (trovato == testi_.end())
      trovato = testi_.insert(valore, TestiSegnati(FormattaNumero(formato_, true, valore)));
    // The reference points into the hash and may be invalid after a later insertion, so callers
    // use it at once.
    return trovato.value();
  }

 private:
  int formato_;
  QHash<double, TestiSegnati> testi_;
  TestiSegnati altro_;
};

// Writes the lines of the rows of a document from the line after riga on; returns the last
// line written.
class ScrittoreRighe {
 public:
  // The grid and the options are held by reference and must outlive the writer.
  ScrittoreRighe(platform::Griglia& g, const DatiRiepDett& d)
      : g_(g),
        d_(d),
        formatoPrezzo_(FormatoPrezzo(d.Tipo)),
        formatoImporto_(FormatoImporto()),
        formatoColli_(FormatoColonnaColli(d.Tipo)),
        formatoPeso_(FormatoPeso()) {
    // Index k stands for article field 6 + k, the same pairing ScriviDocumento uses when it writes
    // the price columns.
    for (int k = 0; k < 5; ++k)
      formatiPrezzi_[k] = CodFormatoCampoNumArticoli(6 + k, CodFormatoPrezzi);
  }

  int ScriviDocumento(int riga, const TestataDettaglio& t, const std::vector<ARTC*>& righe) {
    const ElemElencoDoc& e = *t.voce;
    const double fattoreTestata = t.fattoreTestata;
    // Grouped lines carry "N.15", the others "*15". UnisciPerDocumento later uses this cell as
    // part of its key and as the sign that a line counts.
    const QString numero =
        (d_.Raggruppa() ? QStringLiteral("N.") : QStringLiteral("*")) + QString::number(e.NumDoc);
    // The header's texts, the same on every line of the document, marked once.
    const TestiSegnati doc(t.doc), data(t.data), nome(t.nome), destNome(t.destNome),
        destIndirizzo(t.destIndirizzo), destCitta(t.destCitta);
    double sommaImporto = 0.0, sommaCosto = 0.0, sommaMargine = 0.0;
    for (ARTC* nodo : righe) {
      ++riga;
      AssicuraRiga(g_, riga);
      const Rec_DettFatt2v& r = nodo->REC;
      const bool raggruppata = nodo->ArtcRaggrOk;
      const auto cella = [&](int c, const QString& valore) {
        // The grid may have fewer columns than the writer knows, depending on the options; values
        // for missing columns are dropped.
        if (c >= g_.columnCount()) return;
        if (!ColonnaSegnata(c)) {
          g_.ImpostaCella(c, riga, valore);
          return;
        }
        // When lines are grouped and just the significant columns are wanted, the marked columns
        // are emptied, since their value comes from one row of the group.
        if (valore.isEmpty() || (d_.Raggruppa() && d_.Opzioni.SoloColonneSignificative)) {
          g_.ImpostaCella(c, riga, QString());
          return;
        }
        g_.ImpostaCella(c, riga,
                        (raggruppata ? QStringLiteral("* ") : QStringLiteral(" ")) + valore);
      };
      // A marked column whose texts were marked beforehand.
      const auto cellaSegnata = [&](int c, const TestiSegnati& valore) {
        if (c >= g_.columnCount()) return;
        if (valore.riga[0].isNull() || (d_.Raggruppa() && d_.Opzioni.SoloColonneSignificative)) {
          g_.ImpostaCella(c, riga, QString());
          return;
        }
        g_.ImpostaCella(c, riga, valore.riga[raggruppata ? 1 : 0]);
      };
      const double q = r.QTA1;
      // Net unit price after row and header discounts. With a row factor of 0.9 and a header
      // factor of 0.95, a price of 100 becomes 85.5, and 2 pieces give an amount of 171.
      const double p = r.PRZ * FattoreSconti(r.SC1, r.SC2, r.SC_3) * fattoreTestata;
      cella(ColDett::Numero, numero);
      cellaSegnata(ColDett::Doc, doc);
      cellaSegnata(ColDett::Data, data);
      QString codice = r.CodArt;
      // The code is shortened to the same number of characters that is passed to RaggruppaRighe as
      // the prefix, so the line shows the part it was grouped by.
      if (d_.Raggruppa() && d_.Opzioni.RaggruppaParteCodiceOk &&
          d_.Opzioni.CaratteriCodiceRaggr > 0)
        codice = AbbreviaTesto(codice, d_.Opzioni.CaratteriCodiceRaggr);
      cella(ColDett::Codice, codice);
      cella(ColDett::Descrizione, r.DSCR);
      cella(ColDett::Quantita, quantita_.Testi(q).testo);
      cellaSegnata(ColDett::Nome, nome);
      cella(ColDett::Prezzo, FormattaNumero(formatoPrezzo_, true, p));
      cella(ColDett::Importo, FormattaNumero(formatoImporto_, true, q * p));
      cella(ColDett::Unita, r.UM3);
      sommaImporto += q * p;
      // The remaining columns exist only in the wide layout, which is used when costs may be seen.
      if (!d_.CostiVisibili) continue;
      // Cost and margin are compared without VAT. Where the settings say that prices include it,
      // 122 at 22% counts as 100; with a net cost of 60 the margin is 40.
      const double costo = ScorporaPerc(CostiIvaCompresaOk, r.IVA3, r.CstUlt);
      const double margine = ScorporaPerc(PrezziIvaCompresaOk, r.IVA3, p) - costo;
      sommaCosto += q * costo;
      sommaMargine += q * margine;
      // In the margin view the unit figures are skipped, because lines are merged per document and
      // a unit cost has no meaning there.
      if (!d_.Margine()) {
        cella(ColDett::CostoUn, FormattaNumero(CodFormatoCosti, true, costo));
        cella(ColDett::MargineUn, FormattaNumero(CodFormatoCosti, true, margine));
      }
      cella(ColDett::CostoTot, FormattaNumero(CodFormatoCosti, true, q * costo));
      cella(ColDett::MargineTot, FormattaNumero(CodFormatoCosti, true, q * margine));
      QString ricarico;
      // Without a cost or a margin the cell stays empty.
      if (costo != 0.0 && margine != 0.0) PercentualeTesto(true, ricarico, costo, margine);
      cella(ColDett::Ricarico, ricarico);
      cellaSegnata(ColDett::DestNome, destNome);
      cellaSegnata(ColDett::DestIndirizzo, destIndirizzo);
      cellaSegnata(ColDett::DestCitta, destCitta);
      cella(ColDett::Colli, colli_.Testi(r.Ncolli).testo);
      cellaSegnata(ColDett::Iva, iva_.Testi(r.IVA3));
      cella(ColDett::Sconti, TestoSconti(r.SC1, r.SC2, r.SC_3));
      for (int k = 1; k <= 12; ++k) cella(ColDett::Aggiuntiva1 + k - 1, r.ColAgg2[k]);
      const std::int32_t categorie[4] = {r.CodProd0, r.CodProd1, r.CodProd2, r.CodProd3};
      // The order of the category types must match the headings built in IntestazioniDettaglio,
      // otherwise names end up under the wrong title.
      const int tipi[4] = {6, 3, 4, 5};
      for (int k = 0; k < 4; ++k) {
        if (categorie[k] == 0) {
          cella(ColDett::Categoria0 + k, QString());
          continue;
        }
        // Few categories, many rows: each name is looked up and marked once.
        const std::pair<int, std::int32_t> chiave{tipi[k], categorie[k]};
        auto nomeCategoria = categorie_.find(chiave);
        if (nomeCategoria == categorie_.end())
          nomeCategoria =
              categorie_.emplace(chiave, TestiSegnati(NomeCategoria(tipi[k], categorie[k], 1)))
                  .first;
        cellaSegnata(ColDett::Categoria0 + k, nomeCategoria->second);
      }
      if (d_.Opzioni.CampiAggiuntiviOk) {
        const ELEM* articolo = r.CodArt.trimmed().isEmpty() ? nullptr : ArticoloDellaRiga(nodo);
        // Only the unit weight is written here. The total weight column is filled by
        // CalcolaTotaliDettaglio.
        cella(ColDett::PesoUn,
              FormattaNumero(formatoPeso_, true, ValoreCampoArticolo(articolo, 48)));
        for (int k = 0; k < 5; ++k)
          cella(ColDett::Prezzo1 + k,
                FormattaNumero(formatiPrezzi_[k], true, ValoreCampoArticolo(articolo, 6 + k)));
      }
    }
    // The subtotal line has an empty "N." cell and a fixed beginning of its description. The
    // totals recognise it by that text and UnisciPerDocumento drops it by the empty number, so its
    // sums are not counted twice.
    if (d_.Opzioni.SommaPerDocumentoOk && !d_.Raggruppa() && !righe.empty()) {
      ++riga;
      AssicuraRiga(g_, riga);
      g_.ImpostaCella(
          ColDett::Descrizione, riga,
          QString::fromLatin1(InizioSubtotaleDettaglio) + QString::number(e.NumDoc) + u')');
      g_.ImpostaCella(ColDett::Importo, riga, FormattaNumero(formatoImporto_, true, sommaImporto));
      if (d_.CostiVisibili) {
        g_.ImpostaCella(ColDett::CostoTot, riga, FormattaNumero(CodFormatoCosti, true, sommaCosto));
        g_.ImpostaCella(ColDett::MargineTot, riga,
                        FormattaNumero(CodFormatoCosti, true, sommaMargine));
        QString ricarico;
        PercentualeTesto(true, ricarico, sommaCosto, sommaMargine);
        g_.ImpostaCella(ColDett::Ricarico, riga, ricarico);
      }
    }
    // The caller passes this line back in for the next document, which continues right below.
    return riga;
  }

 private:
  platform::Griglia& g_;
  const DatiRiepDett& d_;
  // The number formats, read once for all the lines.
  int formatoPrezzo_, formatoImporto_, formatoColli_, formatoPeso_;
  int formatiPrezzi_[5] = {};
  std::map<std::pair<int, std::int32_t>, TestiSegnati> categorie_;
  NumeriRipetuti quantita_{CodFormatoQuantita};
  // Members are initialised in the order of their declaration, so formatoColli_ has to stay
  // declared above this one.
  NumeriRipetuti colli_{formatoColli_};
  NumeriRipetuti iva_{CodFormatoIva};
};

// "Margine e Ricarico": one line per document with the sums of its amount, cost and margin.
// Lines of one document are those with the same "N.", printed number and date, so that equal
// numbers of two years or series stay apart.
void UnisciPerDocumento(platform::Griglia& g, int ultima) {
  // The columns that make no sense for a whole document lose their heading; their cells are
  // emptied further down.
  for (int c : {4, 5, 6, 8, 10, 11, 12}) g.ImpostaCella(c, 0, QString());
  for (int c = 19; c <= 44 && c < g.columnCount(); ++c) g.ImpostaCella(c, 0, QString());
  const auto chiave = [&g](int r) {
    return g.Cella(ColDett::Numero, r) + u'|' + g.Cella(ColDett::Doc, r) + u'|' +
           g.Cella(ColDett::Data, r);
  };
  QHash<QString, int> primaRiga;
  struct Somme {
    double importo = 0.0, costo = 0.0, margine = 0.0;
  };
  // Indexed by the grid row of a document's first line. Rows start at 1, hence the extra element.
  std::vector<Somme> somme(static_cast<std::size_t>(ultima) + 1);
  bool errore = false;
  for (int r = 1; r <= ultima; ++r) {
    if (g.Cella(ColDett::Numero, r).trimmed().isEmpty()) continue;
    const QString k = chiave(r);
    auto trovata = primaRiga.find(k);
    const int prima = trovata == primaRiga.end() ? r : trovata.value();
    if (trovata == primaRiga.end()) primaRiga.insert(k, r);
    Somme& s = somme[static_cast<std::size_t>(prima)];
    // The sums come from the displayed text, so they add up the rounded figures that were shown,
    // not the exact ones.
    s.importo += NumeroCella(g, ColDett::Importo, r, CodFormatoImporti, errore);
    s.costo += NumeroCella(g, ColDett::CostoTot, r, CodFormatoImporti, errore);
    s.margine += NumeroCella(g, ColDett::MargineTot, r, CodFormatoImporti, errore);
    // An emptied "N." marks a line as absorbed into the first one. With rows 1 and 2 of document
    // 15 and row 3 of document 16, row 1 takes both amounts, row 2 is emptied and row 3 later
    // moves up to 2.
    if (prima != r) g.ImpostaCella(ColDett::Numero, r, QString());
  }
  for (int r = 1; r <= ultima; ++r) {
    if (g.Cella(ColDett::Numero, r).trimmed().isEmpty()) continue;
    const Somme& s = somme[static_cast<std::size_t>(r)];
    g.ImpostaCella(ColDett::Importo, r, ImportoStd(s.importo));
    g.ImpostaCella(ColDett::CostoTot, r, FormattaNumero(CodFormatoCosti, false, s.costo));
    g.ImpostaCella(ColDett::MargineTot, r, FormattaNumero(CodFormatoCosti, false, s.margine));
    QString ricarico;
    PercentualeTesto(true, ricarico, s.costo, s.margine);
    g.ImpostaCella(ColDett::Ricarico, r, ricarico);
    for (int c : {4, 5, 6, 8, 10, 11}) g.ImpostaCella(c, r, QString());
    for (int c = 19; c <= 37 && c < g.columnCount(); ++c) g.ImpostaCella(c, r, QString());
  }
  // The lines without "N." go; the others move up in their order.
  int scritta = 0;
  for (int r = 1; r <= ultima; ++r) {
    if (g.Cella(ColDett::Numero, r).trimmed().isEmpty()) continue;
    ++scritta;
    // The target is above the source, so copying upwards does not overwrite a line that is still
    // to be read. Column 0 is left alone because it numbers the grid's lines.
    if (scritta == r) continue;
    for (int c = 1; c < g.columnCount(); ++c) g.ImpostaCella(c, scritta, g.Cella(c, r));
  }
  // What remains below the last line kept are old copies and absorbed lines, so it is emptied.
  for (int r = scritta + 1; r <= ultima; ++r)
    for (int c = 1; c < g.columnCount(); ++c) g.ImpostaCella(c, r, QString());
}

}  // namespace

// Costs need both a sales document type and the user's right to see purchase costs. The answer
// decides between the narrow and the wide layout.
bool CostiVisibiliDettaglio(int tipo) {
  return DocDiVendita(tipo) && AccessoCostiAcquisto();
}

// Headings are given by position, so their order has to match the column numbers of ColDett. Both
// layouts are padded with empty headings to a fixed width.
QStringList IntestazioniDettaglio(const DatiRiepDett& d) {
  QStringList t = {
      QStringLiteral("Progr"),
      QStringLiteral("N."),
      QStringLiteral("Doc."),
      QStringLiteral("Data"),
      QStringLiteral("Cod."),
      QStringLiteral("Descrizione"),
      QStringLiteral("Q.tà"),
      QStringLiteral("Nome"),
      PrezziIvaCompresaOk ? QStringLiteral("Prezzo U. i.c.") : QStringLiteral("Prezzo U. i.e."),
      QStringLiteral("Importo"),
      QStringLiteral("U.M.")};
  if (!d.CostiVisibili) {
    while (t.size() < ColonneDettaglioRidotte) t << QString();
    return t;
  }
  t << QStringLiteral("Costo U. i.e.") << QStringLiteral("Margine U. i.e.")
    << QStringLiteral("Costo Tot.") << QStringLiteral("Margine Tot.") << QStringLiteral("Ricarico");
  for (int k = 0; k < 3; ++k) t << QStringLiteral("Dest. Merce");
  t << EtichettaColonnaColli(d.Tipo, QStringLiteral("Consegnato"), QString())
    << QStringLiteral("IVA") << QStringLiteral("Sc%");
  for (int k = 1; k <= 12; ++k) t << NomeColonnaAgg[k];
  for (int tipo : {6, 3, 4, 5}) t << NomeTipoCategoria(tipo);
  // These seven headings correspond to columns 38 to 44. Without the option the padding below
  // leaves them empty and the other columns keep their numbers.
  if (d.Opzioni.CampiAggiuntiviOk) {
    t << QStringLiteral("Peso Un") << QStringLiteral("Peso Tot");
    for (int k = 1; k <= 5; ++k) t << QStringLiteral("Prezzo %1").arg(k);
  }
  while (t.size() < ColonneDettaglioCosti) t << QString();
  return t;
}

// One letter per column, "S" for ticked. Plain lines start with columns 2 to 7 ("NNSSSSSSN..."),
// grouped ones with 4 to 6, since a single document's number, date and name say little about a
// group.
QString SpunteInizialiDettaglio(const DatiRiepDett& d) {
  QString spunte;
  const int da = d.Raggruppa() ? 4 : 2;
  const int a = d.Raggruppa() ? 6 : 7;
  for (int c = 0; c < d.Colonne(); ++c) spunte += c >= da && c <= a ? u'S' : u'N';
  return spunte;
}

// Only testo is put in capitals; cercato must arrive in capitals or it will not match. inizia wins
// over contiene, and with neither the texts must be equal. An empty cercato matches everything in
// the first two modes but just an empty text in the third.
bool TestoCorrispondeDettaglio(const QString& testo, const QString& cercato, bool inizia,
                               bool contiene) {
  const QString riga = testo.toUpper();
  if (inizia) return riga.left(cercato.size()) == cercato;
  if (contiene) return riga.contains(cercato);
  return riga == cercato;
}

bool RigaPassaFiltriDettaglio(const Rec_DettFatt2v& r, const OpzioniRiepilogo& o) {
  if (o.FiltroDettCodiceOk &&
      !TestoCorrispondeDettaglio(r.CodArt, o.FiltroDettCodice, o.FiltroDettCodiceInizia,
                                 o.FiltroDettCodiceContiene))
    return false;
  if (o.FiltroDettDescrOk &&
      !TestoCorrispondeDettaglio(r.DSCR, o.FiltroDettDescrizione, o.FiltroDettDescrInizia,
                                 o.FiltroDettDescrContiene))
    return false;
  // One matching column out of the twelve is enough. The text and the way of matching are those of
  // the recipient filter in TestataPassaFiltri.
  if (o.FiltroDettColAggOk) {
    bool trovata = false;
    for (int k = 1; k <= 12 && !trovata; ++k)
      trovata = TestoCorrispondeDettaglio(r.ColAgg2[k], o.FiltroDettDestinatario,
                                          o.FiltroDettDestInizia, o.FiltroDettDestContiene);
    if (!trovata) return false;
  }
  // Discounts are not considered: a row of 2 at 100 with a 100% discount still counts as having an
  // amount. Value 1 keeps rows with an amount, value 2 those without.
  const double importo = r.QTA1 * r.PRZ;
  if (o.FiltroImportoDettaglio == 1 && importo == 0.0) return false;
  if (o.FiltroImportoDettaglio == 2 && importo != 0.0) return false;
  return true;
}

// The order of the steps matters: headers first, because they decide which entries stay; then
// filtering before grouping, so that rows filtered out do not enter a group; merging last, because
// it works on written cells. The list returned holds the notices about books or headers that could
// not be read.
QStringList CaricaRiepilogoDettaglio(platform::Griglia& g, ElemElencoDoc* lista,
                                     const DatiRiepDett& d) {
  QStringList avvisi;

  platform::AggiornamentoGriglia aggiornamento(g);
  g.setColumnCount(d.Colonne());
  g.Modello().Svuota(1, 0);

  // The documents whose header passes the filters, each header read once: what the lines
  // show of it is kept for the documents whose rows are written.
  // A credit note's quantities are negated whether or not the caller's list read the flag.
  std::vector<TestataDettaglio> testate;
  PerOgniTestata(lista, d, avvisi, [&d, &testate](ElemElencoDoc& e, FileRec_TestFatt2v& t) {
    e.NotaCredito = t.REC.NotaCreditoOk;
    if (!TestataPassaFiltri(d, t.REC)) {
      ScartaVoce(&e);
      return;
    }
    // What is written depends on testate, since the final loop runs over it: a document not added
    // here gets no lines even if its rows were loaded.
    if (t.Stato2 != 'A' && AccessoDocumento(t.REC))  // a cleared header: no document
      testate.push_back(TestataDettaglio::Da(e, t.REC));
  });

  // The rows of the documents kept, filtered and grouped.
  RigheDocumento righe;
  CaricaRigheElenco(righe, d.Tipo, lista, d.AnnoDa, d.AnnoA, d.Bollettari);
  if (FiltroRigheAttivo(d.Opzioni)) {
    ARTC* r = righe.Testa;
    while (r != nullptr) {
      // The next row is taken before the current one may be removed, as its link is gone
      // afterwards.
      ARTC* dopo = r->Pasucc;
      if (!RigaPassaFiltriDettaglio(r->REC, d.Opzioni)) EliminaRiga(righe, r);
      r = dopo;
    }
  }
  if (d.Raggruppa()) {
    // The suffix is removed before grouping, so that codes differing only in it fall into the same
    // group.
    if (d.Opzioni.TogliLottoOk) CodiciSenzaSuffissoRighe(righe);
    const int prefisso = d.Opzioni.RaggruppaParteCodiceOk ? d.Opzioni.CaratteriCodiceRaggr : 0;
    RaggruppaRighe(righe, false, false, d.Opzioni.SoloRigheSignificative ? 1 : 0, prefisso);
  } else {
    AzzeraRaggruppamentoRighe(righe);
  }

  // The rows of each document, in the order they were loaded.
  std::map<std::tuple<int, int, int>, std::vector<ARTC*>> perDocumento;
  int conta = 0;
  for (ARTC& r : righe) {
    // The key is year, series and number; the series of a loaded row is read from Peso3. The map
    // holds pointers to rows owned by righe, so no row may be removed from here on.
    perDocumento[{r.ecAnno, static_cast<int>(r.Peso3), r.ecNdoc}].push_back(&r);
    ++conta;
  }
  // Row 0 is the heading, so 150 rows need 151 lines. Subtotal lines are not counted here;
  // AssicuraRiga adds space for them when needed.
  g.setRowCount(std::max(RigheMinimeDettaglio, conta > 99 ? conta + 1 : RigheMinimeDettaglio));
  for (int r = 1; r < g.rowCount(); ++r) g.ImpostaCella(ColDett::Progr, r, QString::number(r));

  // The rows of every document kept, under its header, in the order the headers were read.
  ScrittoreRighe scrittore(g, d);
  int riga = 0;
  for (const TestataDettaglio& t : testate) {
    const ElemElencoDoc& e = *t.voce;
    const auto trovate = perDocumento.find({e.Anno, e.Bollettario, e.NumDoc});
    // A document whose rows were all filtered out gets no line, and no subtotal either.
    if (trovate == perDocumento.end()) continue;
    riga = scrittore.ScriviDocumento(riga, t, trovate->second);
  }

  if (d.Margine()) UnisciPerDocumento(g, riga);

  return avvisi;
}

int UltimaRigaDettaglio(const platform::Griglia& g) {
  return platform::UltimaRigaPiena(g, 1, -1);
}

bool RigaSubtotaleDettaglio(const platform::Griglia& g, int riga) {
  // Works on the plain start of the cell because the description column is written without a mark.
  return g.Cella(ColDett::Descrizione, riga).startsWith(QLatin1String(InizioSubtotaleDettaglio));
}

// Reads the grid as it stands, so lines taken out by NascondiRigaDettaglio no longer count once it
// is called again. It also writes the total weight column.
TotaliRiepDett CalcolaTotaliDettaglio(platform::Griglia& g, const DatiRiepDett& d) {
  TotaliRiepDett t;
  const int ultima = UltimaRigaDettaglio(g);
  const bool pesi = d.Opzioni.CampiAggiuntiviOk && g.columnCount() > ColDett::PesoTot;
  const int formatoPeso = FormatoPeso();
  double quantita = 0.0, importo = 0.0, costo = 0.0, margine = 0.0, peso = 0.0;
  bool pesoSegnato = false;
  bool errore = false;
  platform::AggiornamentoGriglia aggiornamento(g);
  for (int r = 1; r <= ultima; ++r) {
    if (RigaSubtotaleDettaglio(g, r)) continue;
    const double q =
        d.Margine() ? 1.0 : NumeroCella(g, ColDett::Quantita, r, CodFormatoQuantita, errore);
    quantita += q;
    importo += NumeroCella(g, ColDett::Importo, r, CodFormatoImporti, errore);
    if (d.CostiVisibili) {
      costo += NumeroCella(g, ColDett::CostoTot, r, CodFormatoImporti, errore);
      margine += NumeroCella(g, ColDett::MargineTot, r, CodFormatoImporti, errore);
    }
    if (pesi) {
      const double unitario = NumeroCella(g, ColDett::PesoUn, r, formatoPeso, errore);
      // The mark of a grouped unit weight passes on to the total weight of its line: 4 pieces at a
      // marked 2.5 give a marked 10.
      const bool segnato = d.Raggruppa() && g.Cella(ColDett::PesoUn, r).contains(u'*');
      const QString valore = FormattaNumero(formatoPeso, true, q * unitario);
      g.ImpostaCella(ColDett::PesoTot, r,
                     valore.isEmpty()
                         ? QString()
                         : (segnato ? QStringLiteral("* ") : QStringLiteral(" ")) + valore);
      // A marked weight of 0 does not change the sum, so it does not put the mark on the overall
      // total.
      if (segnato && q * unitario != 0.0) pesoSegnato = true;
      peso += q * unitario;
    }
  }
  t.TotQta = d.Margine() ? QString()
                         : QStringLiteral("Totale quantità ") +
                               FormattaNumero(CodFormatoQuantita, false, quantita);
  t.TotImp = QStringLiteral("Totale Importo  ") + ImportoStd(importo);
  t.PrzMed = (d.Vendita ? QStringLiteral("Prezzo Medio    ") : QStringLiteral("Costo  Medio    ")) +
             FormattaNumero(FormatoPrezzo(d.Tipo), false, DividiReale(importo, quantita));
  // Cost totals are hidden for grouped lines even though they have been summed above.
  t.CostiMostrati = d.CostiVisibili && !d.Raggruppa();
  if (t.CostiMostrati) {
    t.CstTot = QStringLiteral("Costo totale   ") + FormattaNumero(CodFormatoCosti, false, costo);
    t.MrgTot = QStringLiteral("Margine totale ") + FormattaNumero(CodFormatoCosti, false, margine);
    QString ricarico;
    PercentualeTestoZero(true, ricarico, costo, margine);
    t.RicMed = QStringLiteral("Ricarico medio ") + ricarico;
  }
  t.Peso = d.Opzioni.CampiAggiuntiviOk ? QStringLiteral("Peso totale   ") +
                                             (pesoSegnato ? QStringLiteral("*") : QString()) +
                                             u' ' + FormattaNumero(formatoPeso, false, peso)
                                       : QString();
  t.Info = d.Raggruppa() && !d.Opzioni.SoloColonneSignificative
               ? QStringLiteral(
                     "* Rappresentano i Dati raggruppati e possono risultare poco significativi")
               : QString();
  return t;
}

void NascondiRigaDettaglio(platform::Griglia& g, int riga) {
  const int ultima = UltimaRigaDettaglio(g);
  if (riga < 1 || riga > ultima) return;
  platform::AggiornamentoGriglia aggiornamento(g);
  for (int r = riga; r < ultima; ++r)
    for (int c = 1; c < g.columnCount(); ++c) g.ImpostaCella(c, r, g.Cella(c, r + 1));
  for (int c = 1; c < g.columnCount(); ++c) g.ImpostaCella(c, ultima, QString());
}

// Builds article rows from the lines shown, so hidden lines are left out. Code, description,
// quantity and price come from the cells; VAT, last cost, categories, unit and additional columns
// come from the article registry, not from the original document.
RigheDocumento RigheArticoliDettaglio(const platform::Griglia& g, bool& errore) {
  RigheDocumento righe;
  const int ultima = UltimaRigaDettaglio(g);
  for (int r = 1; r <= ultima; ++r) {
    const QString codice = g.Cella(ColDett::Codice, r).trimmed();
    // Subtotal lines have no code and are skipped here, together with rows that were entered
    // without one.
    if (codice.isEmpty()) continue;
    ARTC nodo;
    Rec_DettFatt2v& R = nodo.REC;
    R.CodArt = codice;
    R.DSCR = g.Cella(ColDett::Descrizione, r).trimmed();
    const QString quantita = g.Cella(ColDett::Quantita, r).trimmed();
    R.QTA1 = quantita.isEmpty() ? 0.0 : ConvertiRealeFlag(quantita, CodFormatoQuantita, errore);
    QString prezzo = g.Cella(ColDett::Prezzo, r);
    prezzo.replace(u'*', u' ');
    prezzo = prezzo.trimmed();
    // The price shown already has the row and header discounts in it, so no discount is set on the
    // new row.
    R.PRZ = prezzo.isEmpty() ? 0.0 : ConvertiRealeFlag(prezzo, CodFormatoPrezzi, errore);
    nodo.Importo3 = R.PRZ * R.QTA1;
    // The search hands over its result through the registry's current element, which is shared
    // state and is therefore read right after the call.
    if (CercaArticoloLetto(codice) && ArchivioArticoli != nullptr &&
        ArchivioArticoli->PElemtr != nullptr) {
      const ELEM* a = ArchivioArticoli->PElemtr;
      R.IVA3 = ValoreCampoArticolo(a, 5);
      R.CstUlt = ValoreCampoArticolo(a, 28);
      // The registry gives these codes as real numbers; rounding instead of cutting keeps a value
      // slightly below a whole number from losing 1.
      R.CodProd0 = static_cast<std::int32_t>(std::lround(ValoreCampoArticolo(a, 16)));
      R.CodProd1 = static_cast<std::int32_t>(std::lround(ValoreCampoArticolo(a, 17)));
      R.CodProd2 = static_cast<std::int32_t>(std::lround(ValoreCampoArticolo(a, 18)));
      R.CodProd3 = static_cast<std::int32_t>(std::lround(ValoreCampoArticolo(a, 19)));
      R.UM3 = LeggiCampoElementoNumPulito(ArchivioArticoli, a, 4);
      for (int k = 1; k <= 12; ++k)
        R.ColAgg2[k] = LeggiCampoElementoNumPulito(ArchivioArticoli, a, CampoArticoloColonnaAgg(k));
    } else {
      // An article not found in the registry still yields a row, with the default VAT rate and no
      // cost or categories set.
      R.IVA3 = IvaPredefinita;
    }
    righe.Accoda(nodo);
  }
  return righe;
}

}  // namespace qo
