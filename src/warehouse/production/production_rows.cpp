/*
 * Moves the articles to be produced between the production grid, a text file and a list of
 * document rows, and checks the grid's cells as they are edited. Row 0 holds the headings, so
 * article rows start at 1 and a last row of 0 means an empty grid. The grid must be prepared
 * first, since the other functions write to its columns without adding them. RifDocProduzione is
 * shared state: loading a file sets it, and rows filled afterwards receive it. The saved launch
 * parameters are also read and stored here.
 */
#include "warehouse/production/production_rows.h"

#include "documents/store/document_articles.h"
#include "documents/store/row_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/grid_helpers.h"
#include "registry/values/article_prices.h"
#include "registry/values/check_letters.h"
#include "registry/values/value_checks.h"
#include "registry/windows/categories.h"
#include "registry/windows/search_window.h"
#include "warehouse/article_info.h"
#include "warehouse/goods_settings/article_row_cells.h"

#include <algorithm>

namespace qo {

// One document reference for the whole grid, not one per row. It stays in force until the next
// file load or AzzeraStatoRigheProduzione.
QString RifDocProduzione;

QString PercorsoFileProduzione() {
  return PercorsoFileTmp(FileProduzione);
}

QString PercorsoSospesoProduzione() {
  return PercorsoFileTmp(FileSospesoProduzione);
}

// Category type for the k-th category column. It pairs with CampoCategoriaColonnaProduzione, which
// gives the article field for the same k: column 0 is type 6 from field 16, column 3 is type 5
// from field 19. An index out of range is moved to the nearest end.
int TipoCategoriaColonnaProduzione(int k) {
  static constexpr int tipi[4] = {6, 3, 4, 5};
  return tipi[std::clamp(k, 0, 3)];
}

int CampoCategoriaColonnaProduzione(int k) {
  return 16 + std::clamp(k, 0, 3);
}

// Only enlarges the grid and writes headings and row numbers, so article cells already filled
// survive a second call.
void PreparaGrigliaProduzione(platform::Griglia& g) {
  if (g.columnCount() < NumColonneProduzione) g.setColumnCount(NumColonneProduzione);
  if (g.rowCount() < RigheGrigliaProduzione) g.setRowCount(RigheGrigliaProduzione);
  g.ImpostaCella(ColPdCodice, 0, QStringLiteral("Codice"));
  g.ImpostaCella(ColPdDescrizione, 0, QStringLiteral("Articolo da Produrre"));
  g.ImpostaCella(ColPdQuantita, 0, QStringLiteral("Quantità"));
  g.ImpostaCella(ColPdUnita, 0, QStringLiteral("U.M."));
  g.ImpostaCella(ColPdRifDoc, 0, QStringLiteral("Rif.Doc."));
  for (int k = 1; k <= NumColonneAggDoc; ++k)
    g.ImpostaCella(ColPdPrimaAgg + k - 1, 0, NomeColonnaAgg[k]);
  for (int k = 0; k < 4; ++k)
    g.ImpostaCella(ColPdPrimaCategoria + k, 0,
                   NomeTipoCategoria(TipoCategoriaColonnaProduzione(k)));
  // This column has no heading: it carries the encoded pair of bill record numbers that
  // GrigliaInRigheProduzione decodes.
  g.ImpostaCella(ColPdDistinta, 0, QString());
  for (int r = 1; r < g.rowCount(); ++r) g.ImpostaCella(ColPdNumero, r, QString::number(r));
}

// Scans upwards, so blank rows between filled ones do not end the list early. A row counts with
// either a code or a description.
int UltimaRigaProduzione(const platform::Griglia& g) {
  for (int r = g.rowCount() - 1; r >= 1; --r)
    if (!g.Cella(ColPdCodice, r).trimmed().isEmpty() ||
        !g.Cella(ColPdDescrizione, r).trimmed().isEmpty())
      return r;
  return 0;
}

// Stricter than UltimaRigaProduzione: a row holding only a description is not counted. File
// loading appends after the row found here.
int UltimaRigaConCodiceProduzione(const platform::Griglia& g) {
  for (int r = g.rowCount() - 1; r >= 1; --r)
    if (!g.Cella(ColPdCodice, r).trimmed().isEmpty()) return r;
  return 0;
}

// Keeps a margin of free rows below riga, which may itself lie past the current end. Only the
// added rows need numbering, as the earlier ones already have theirs.
void AllargaGrigliaProduzione(platform::Griglia& g, int riga) {
  if (g.rowCount() - 1 - riga >= MarginaRigheProduzione) return;
  const int prima = g.rowCount();
  g.setRowCount(riga + RigheGrigliaProduzione);
  for (int r = prima; r < g.rowCount(); ++r) g.ImpostaCella(ColPdNumero, r, QString::number(r));
}

// The file is a sequence of blocks of RigheFileProduzionePerArticolo lines, one block per article,
// where the n-th line of a block goes into column n. The articles are added below those already in
// the grid. A file that does not exist counts as success with nothing loaded; false means it
// exists but could not be read.
bool CaricaFileProduzione(platform::Griglia& g, const QString& percorso) {
  RifDocProduzione.clear();
  if (!platform::EsisteFile(percorso)) return true;
  QStringList linee;
  if (!platform::LeggiRigheTesto(percorso, linee)) {
    MostraErrore(QStringLiteral("Il file ") + percorso + QStringLiteral(" non può essere letto"));
    return false;
  }
  // A file closed by an empty line (its last line end) does not make an extra row.
  while (!linee.isEmpty() && linee.size() % RigheFileProduzionePerArticolo != 0 &&
         linee.last().isEmpty())
    linee.removeLast();
  int riga = UltimaRigaConCodiceProduzione(g);
  for (qsizetype i = 0; i < linee.size(); i += RigheFileProduzionePerArticolo) {
    ++riga;
    // The row must exist before its cells are written; the call at the end of the loop then
    // restores the free margin below it.
    if (riga >= g.rowCount()) AllargaGrigliaProduzione(g, riga);
    for (int c = 1; c <= RigheFileProduzionePerArticolo; ++c) {
      const qsizetype n = i + c - 1;
      // A last block that is too short fills its remaining columns with empty text.
      g.ImpostaCella(c, riga, n < linee.size() ? linee[n] : QString());
    }
    g.ImpostaCella(ColPdCodice, riga, g.Cella(ColPdCodice, riga).toUpper());
    // The first reference that is not empty wins; later rows keep their own in the cell but do not
    // change the shared one.
    if (RifDocProduzione.isEmpty()) RifDocProduzione = g.Cella(ColPdRifDoc, riga);
    AllargaGrigliaProduzione(g, riga);
  }
  return true;
}

// Fills a row from an article. A null article or the heading row changes nothing, so callers can
// pass the outcome of a failed search directly.
void CompilaRigaProduzione(platform::Griglia& g, int riga, const ELEM* articolo) {
  if (articolo == nullptr || riga < 1) return;
  AllargaGrigliaProduzione(g, riga);
  const QString codice = TestoCampoArticolo(articolo, 1);
  g.ImpostaCella(ColPdCodice, riga, codice);
  g.ImpostaCella(ColPdDescrizione, riga, TestoCampoArticolo(articolo, 3));
  // A quantity already present is kept, so changing the article does not lose it. Only an empty
  // cell gets the default, which is QtaConfezioneLetta when field 82 is active and 1 otherwise.
  if (g.Cella(ColPdQuantita, riga).trimmed().isEmpty()) {
    const double q = CampoArticoliAttivo(82) ? QtaConfezioneLetta : 1.0;
    g.ImpostaCella(ColPdQuantita, riga, FormattaNumero(CodFormatoQuantita, false, q));
  }
  g.ImpostaCella(ColPdUnita, riga, TestoCampoArticolo(articolo, 4));
  g.ImpostaCella(ColPdRifDoc, riga, RifDocProduzione);
  for (int k = 1; k <= NumColonneAggDoc; ++k)
    g.ImpostaCella(ColPdPrimaAgg + k - 1, riga,
                   TestoCampoArticolo(articolo, CampoArticoloColonnaAgg(k)));
  for (int k = 0; k < 4; ++k) {
    // The article's field supplies the category number, and the cell shows the category's text for
    // it. Zero or less means no category and empties the cell.
    const int n = NumeroIniziale(TestoCampoArticolo(articolo, CampoCategoriaColonnaProduzione(k)));
    g.ImpostaCella(ColPdPrimaCategoria + k, riga,
                   n > 0 ? CategoriaNumNome(TipoCategoriaColonnaProduzione(k), n) : QString());
  }
  // The pair left here by a previous article would otherwise be attached to the new one when the
  // grid is turned into rows.
  g.ImpostaCella(ColPdDistinta, riga, QString());
  if (codice.trimmed().isEmpty()) AvvisaArticoloSenzaCodice();
}

// Checks one cell when its editing ends. Code and description may fill the whole row from an
// article, while quantity and unit only rewrite their own cell. tastoDigitato tells that the
// person typed in the cell, which forces a new code search even if the row already has a
// description.
void ControllaCellaProduzione(platform::Griglia& g, int colonna, int riga, bool tastoDigitato) {
  if (riga < 1 || riga >= g.rowCount()) return;
  CompletaCellaGrigliaJv(g, colonna, riga, 1);
  RecArchivio* a = ArchivioArticoli;
  switch (colonna) {
    case ColPdCodice: {
      g.ImpostaCella(ColPdCodice, riga, g.Cella(ColPdCodice, riga).toUpper());
      if (a == nullptr) break;
      const QString codice = NormalizzaCodiceLetto(g.Cella(ColPdCodice, riga));
      if (codice.trimmed().isEmpty()) break;
      // A code found nowhere stays as typed: the row is listed, not exploded.
      ELEM* articolo = nullptr;
      if (g.Cella(ColPdDescrizione, riga).trimmed().isEmpty() || tastoDigitato) {
        if (CercaArticoloLetto(codice)) articolo = ArticoloScelto();
      } else {
        a->PElemtr = nullptr;
        if (SelezionaElementoCodice(a, codice, true, false)) articolo = ArticoloScelto();
      }
      CompilaRigaProduzione(g, riga, articolo);
      break;
    }
    case ColPdDescrizione: {
      // The description serves as a search text only while the row has no code. On a coded row it
      // can be edited freely without replacing the article.
      if (a == nullptr || !g.Cella(ColPdCodice, riga).trimmed().isEmpty()) break;
      const QString testo = g.Cella(ColPdDescrizione, riga).trimmed();
      if (testo.isEmpty()) break;
      a->PElemtr = nullptr;
      if (SelezionaElementoCodice(a, testo, false, false))
        CompilaRigaProduzione(g, riga, ArticoloScelto());
      break;
    }
    case ColPdQuantita: {
      const QString testo = g.Cella(colonna, riga).trimmed();
      if (testo.isEmpty()) break;
      QString risultato;
      RiformattaNumeroAvvisa(testo, CodFormatoQuantita, risultato);
      g.ImpostaCella(colonna, riga, risultato);
      break;
    }
    case ColPdUnita: {
      const int posizione = a != nullptr ? NumCampoAttivo(a, 4) : 0;
      const QString testo = g.Cella(colonna, riga).trimmed();
      // Without an archive, or when the unit field is not active in it, the text is only trimmed.
      g.ImpostaCella(colonna, riga, posizione > 0 ? TrasformaCampo(a, testo, posizione) : testo);
      break;
    }
    default:
      break;
  }
}

// Builds one document row for each grid row up to the last used one, blank rows in between
// included, so the n-th row of the list matches grid row n. Rows whose code finds an article also
// receive its VAT, last cost and price.
RigheDocumento GrigliaInRigheProduzione(const platform::Griglia& g, const QString& titoloErrori) {
  RigheDocumento righe;
  const int ultima = UltimaRigaProduzione(g);
  bool errore = false;
  for (int r = 1; r <= ultima; ++r) {
    auto* riga = new ARTC;
    Rec_DettFatt2v& rec = riga->REC;
    rec.CodArt = g.Cella(ColPdCodice, r).trimmed();
    rec.DSCR = g.Cella(ColPdDescrizione, r).trimmed();
    const QString quantita = g.Cella(ColPdQuantita, r).trimmed();
    // One error flag serves the whole grid, so wrong quantities lead to a single message after the
    // loop. An empty cell leaves the row's initial quantity.
    if (!quantita.isEmpty()) rec.QTA1 = ConvertiRealeFlag(quantita, CodFormatoQuantita, errore);
    rec.UM3 = g.Cella(ColPdUnita, r).trimmed();
    for (int k = 1; k <= NumColonneAggDoc; ++k)
      rec.ColAgg2[k] = g.Cella(ColPdPrimaAgg + k - 1, r).trimmed();
    // The four category fields are separate members; the pointers let them be filled by index in
    // the same order as the columns.
    std::int32_t* categorie[4] = {&rec.CodProd0, &rec.CodProd1, &rec.CodProd2, &rec.CodProd3};
    // The number is read from the start of the cell's text, so the text shown for a category has
    // to begin with its number.
    for (int k = 0; k < 4; ++k)
      *categorie[k] = NumeroIniziale(g.Cella(ColPdPrimaCategoria + k, r).trimmed());
    const QString distinta = g.Cella(ColPdDistinta, r).trimmed();
    if (!distinta.isEmpty()) {
      int secondo = 0;
      rec.nRecDbase = DecodificaCoppiaNumeri(distinta, secondo);
      rec.RecInz3 = secondo;
    }
    // The list takes the node itself, and rec still refers to it, so the values set below reach
    // the row in the list.
    righe.AccodaNodo(riga);
    if (ELEM* e = rec.CodArt.isEmpty() ? nullptr : ArticoloDellaRiga(riga)) {
      rec.IVA3 = ValoreCampoArticolo(e, 5);
      rec.CstUlt = ValoreCampoArticolo(e, 28);
      rec.PRZ = ValoreCampoArticolo(e, 6);
    }
  }
  SegnalaDatiErrati(errore, titoloErrori.isEmpty() ? QStringLiteral("Produzione") : titoloErrori);
  return righe;
}

// The reverse of GrigliaInRigheProduzione. It overwrites from primaRiga, raised to 1 to spare the
// headings, and leaves rows below the last one written untouched.
void RigheInGrigliaProduzione(platform::Griglia& g, const RigheDocumento& righe, int primaRiga) {
  int r = std::max(1, primaRiga);
  platform::AggiornamentoGriglia blocco(g);
  for (const ARTC& riga : righe) {
    AllargaGrigliaProduzione(g, r);
    const Rec_DettFatt2v& rec = riga.REC;
    g.ImpostaCella(ColPdCodice, r, rec.CodArt.trimmed().toUpper());
    g.ImpostaCella(ColPdDescrizione, r, rec.DSCR);
    g.ImpostaCella(ColPdQuantita, r, FormattaNumero(CodFormatoQuantita, true, rec.QTA1));
    g.ImpostaCella(ColPdUnita, r, rec.UM3);
    // GrigliaInRigheProduzione does not carry the reference cell into the rows, so each row gets
    // the shared reference back here.
    g.ImpostaCella(ColPdRifDoc, r, RifDocProduzione);
    for (int k = 1; k <= NumColonneAggDoc; ++k)
      g.ImpostaCella(ColPdPrimaAgg + k - 1, r, rec.ColAgg2[k]);
    const std::int32_t categorie[4] = {rec.CodProd0, rec.CodProd1, rec.CodProd2, rec.CodProd3};
    for (int k = 0; k < 4; ++k)
      g.ImpostaCella(ColPdPrimaCategoria + k, r,
                     categorie[k] > 0
                         ? CategoriaNumNome(TipoCategoriaColonnaProduzione(k), categorie[k])
                         : QString());
    // A pair of zeros is shown as an empty cell, which the reverse conversion skips.
    g.ImpostaCella(ColPdDistinta, r,
                   rec.nRecDbase != 0 || rec.RecInz3 != 0
                       ? CodificaCoppiaNumeri(rec.nRecDbase, rec.RecInz3)
                       : QString());
    ++r;
  }
}

// The caller's description comes first, then the saved one, and failing both the structure's own
// default stays. Saved choices are brought back into range here, so an out-of-range setting cannot
// select a missing option.
ParametriProduzione ParametriProduzioneSalvati(const QString& descrizioneChiamante) {
  ParametriProduzione p;
  if (!descrizioneChiamante.trimmed().isEmpty())
    p.descrizione = descrizioneChiamante;
  else if (!DistintaLavRiferimenti.trimmed().isEmpty())
    p.descrizione = DistintaLavRiferimenti;
  p.numeroProduzione = DistintaLavNumeroPnotaMag;
  if (!DistintaLavNumero.trimmed().isEmpty()) p.titoloDistinta = DistintaLavNumero;
  p.numeroDistinta = DistintaLavMagazzino;
  p.data = DataLavoroQ();
  // The computer's date steps in when the working date is not valid.
  if (!p.data.isValid()) p.data = OggiPc();
  p.paginaDopo = std::clamp(DistintaLavRiferimenti2, 0, 3);
  p.etichette = std::clamp(DistintaLavEtichette, 0, 2);
  p.riferimento = DistintaLavRiferimentiTesto;
  p.soloDifferenza = DistintaLavSoloDifferenzaOk;
  p.giacenzaNegativa = DistintaLavGiacenzaNegativaOk;
  p.raggruppa = DistintaLavRaggruppaOk;
  p.qtaServono = DistintaLavQtaServonoOk;
  const int livello = static_cast<int>(DistintaLavLivello);
  // Only a whole number from 1 to 12 is accepted: 3 stays 3, while 0, 13 and 3.5 all become 12.
  p.livello = livello >= 1 && livello <= 12 && livello == DistintaLavLivello ? livello : 12;
  return p;
}

// Stores the values as given, leaving range checks to ParametriProduzioneSalvati. The date is not
// stored, so the next reading starts from the working date again.
void MemorizzaParametriProduzione(const ParametriProduzione& p) {
  DistintaLavRiferimenti = p.descrizione;
  DistintaLavNumeroPnotaMag = p.numeroProduzione;
  DistintaLavNumero = p.titoloDistinta;
  DistintaLavMagazzino = p.numeroDistinta;
  DistintaLavRiferimenti2 = p.paginaDopo;
  DistintaLavEtichette = p.etichette;
  DistintaLavRiferimentiTesto = p.riferimento;
  DistintaLavSoloDifferenzaOk = p.soloDifferenza;
  DistintaLavGiacenzaNegativaOk = p.giacenzaNegativa;
  DistintaLavRaggruppaOk = p.raggruppa;
  DistintaLavQtaServonoOk = p.qtaServono;
  DistintaLavLivello = p.livello;
}

// Number 12 gives "Pd12"; zero counts as no number and gives "Pd" alone.
QString RiferimentoProduzione(int numero) {
  return QStringLiteral("Pd") + (numero == 0 ? QString() : QString::number(numero));
}

// Names a list after the nearest description at or above riga, so a blank current row still gets a
// meaningful name. With descriptions in rows 1 and 2 and riga 4, row 2 is used. If none is found,
// the prefix stands alone. Unprintable characters are removed before the text is made fit for a
// file name.
QString NomeListaProduzione(const platform::Griglia& g, int riga, const QString& prefisso) {
  QString descrizione;
  for (int r = std::min(riga, g.rowCount() - 1); r >= 1 && descrizione.isEmpty(); --r)
    descrizione = g.Cella(ColPdDescrizione, r).trimmed();
  return NomeFileSicuro(SoloStampabili(prefisso + descrizione)).trimmed();
}

// Clears the reference without touching the grid, so rows filled next do not inherit that of an
// earlier document.
void AzzeraStatoRigheProduzione() {
  RifDocProduzione.clear();
}

}  // namespace qo
