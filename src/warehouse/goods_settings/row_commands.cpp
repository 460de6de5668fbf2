/*
 * Carries out row commands on cells and texts handed in by the window: shifting rows, finding a
 * repeated code, changing a price or a quantity, and preparing new articles. Rows run from 1 and
 * column 0 is kept for the row number or the "New" mark, so the shifts leave it alone. For new
 * articles, CreaArticoliNuoviRighe marks and counts the rows, then calls back for each one, while
 * PreimpostaArticoloDaRiga fills the presets from a row's texts.
 */
#include "warehouse/goods_settings/row_commands.h"

#include "documents/store/document_articles.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "registry/values/article_prices.h"
#include "registry/values/preset_values.h"
#include "registry/windows/categories.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <algorithm>

namespace qo {

// The row count stays the same, so the last row's content is dropped. Copying goes from the bottom
// up so that no row is overwritten before it is moved: with rows 0 to 4 and r = 2, row 3 goes to
// 4, row 2 to 3, then row 2 is emptied.
void InserisciRigaCelle(RigheDiCelle righe, int r, int colonne) {
  if (r < 1 || r >= righe.NumeroRighe()) return;
  BloccoRighe blocco(righe);
  for (int i = righe.NumeroRighe() - 2; i >= r; --i)
    for (int c = 1; c < colonne; ++c) righe.ImpostaCella(c, i + 1, righe.Cella(c, i));
  for (int c = 1; c < colonne; ++c) righe.ImpostaCella(c, r, QString());
}

void CancellaRigaCelle(RigheDiCelle righe, int r, int colonne) {
  if (r < 1 || r >= righe.NumeroRighe()) return;
  BloccoRighe blocco(righe);
  const int ultima = righe.NumeroRighe() - 1;
  // Top down this time, as each row takes the one below it, which must still hold its old content.
  for (int i = r; i < ultima; ++i)
    for (int c = 1; c < colonne; ++c) righe.ImpostaCella(c, i, righe.Cella(c, i + 1));
  for (int c = 1; c < colonne; ++c) righe.ImpostaCella(c, ultima, QString());
}

// Texts are compared exactly, case and spaces included, and only an empty one is skipped. For A,
// B, B, A the result is 0, since A is the first with a later equal.
qsizetype PrimoCodiceDuplicato(const QStringList& codici) {
  for (qsizetype i = 0; i < codici.size(); ++i) {
    if (codici.at(i).isEmpty()) continue;
    for (qsizetype j = i + 1; j < codici.size(); ++j)
      if (codici.at(j) == codici.at(i)) return i;
  }
  return -1;
}

// At a rate of 22, 122 with togli gives 100, and 100 without it gives 122.
double PrezzoAggiungiTogliIva(double prezzo, double aliquota, bool togli) {
  return togli ? DividiReale(prezzo, FattorePerc(aliquota)) : prezzo * FattorePerc(aliquota);
}

bool InvertiTestoQuantita(QString& testo, int codiceFormato, bool& errore) {
  double q = ConvertiRealeFlag(testo, codiceFormato, errore);
  if (!DiversoDaZero(q)) return false;
  q = -q;
  ArrotondaFormatta(q, codiceFormato, true, testo);
  return true;
}

bool PreimpostaArticoloDaRiga(const TestiRigaNuovoArticolo& riga, int listino) {
  // Presets are shared state, so those of an earlier row go first; they stay cleared if the person
  // then refuses.
  AzzeraValoriPreimpostati();
  if (!riga.codice.isEmpty() && CercaArticolo(riga.codice)) {
    if (!ConfermaTreParti(QStringLiteral("Codice articolo \""), riga.codice,
                          QStringLiteral("\" esistente. Confermi creazione.")))
      return false;
  }
  if (riga.riportaArticolo) AggiungiValoreNonVuoto(riga.codice, 1);
  if (riga.riportaBarre) AggiungiValoreNonVuoto(riga.codice, 2);
  if (riga.riportaFornitore) AggiungiValoreNonVuoto(riga.codice, 14);
  if (!riga.descrizioni.isEmpty()) AggiungiValoreNonVuoto(riga.descrizioni.first(), 3);
  // Blank lines are skipped but i still counts them, so a third line after a blank second one
  // keeps position 2.
  for (qsizetype i = 1; i < riga.descrizioni.size(); ++i)
    if (!riga.descrizioni.at(i).trimmed().isEmpty())
      AggiungiValorePreimpostato(riga.descrizioni.at(i), 3, int(i));
  AggiungiValoreNonVuoto(riga.sconto, 61);
  // List 1 and unlisted numbers stay on field 6; list 2 gives 7 and list 5 gives 10.
  int campoPrezzo = 6;
  if (ParametriEditor.ModoSconto != 3) {
    if (listino >= 2 && listino <= 5) campoPrezzo = 5 + listino;
    if (listino == 7) campoPrezzo = 28;
  }
  AggiungiValoreNonVuoto(riga.prezzo, campoPrezzo);
  AggiungiValoreNonVuoto(riga.iva, 5);
  AggiungiValoreNonVuoto(riga.um, 4);
  // Fields 16 to 19 follow the array's order, so the cells must arrive as kinds 6, 3, 4, 5.
  for (std::size_t i = 0; i < 4; ++i)
    AggiungiValoreNonVuoto(CifreIniziali(riga.categorie[i]), 16 + int(i));
  for (int i = 1; i <= 12; ++i)
    AggiungiValoreNonVuoto(riga.aggiuntive[std::size_t(i)], CampoArticoloColonnaAgg(i));
  return true;
}

// Two passes, because the question needs the total first. The result counts rows, not distinct
// codes, and is the same whether or not the articles are created.
int CreaArticoliNuoviRighe(RigheDiCelle righe, int usate, const std::function<QString(int)>& codice,
                           bool crea, const std::function<void(int)>& creaRiga,
                           const std::function<void()>& mostraNuove) {
  const QString marca = QStringLiteral("New");
  int nuovi = 0;
  for (int r = 1; r <= usate; ++r) {
    const QString c = codice(r).trimmed();
    const bool nuovo = !c.isEmpty() && CercaArticoloCodice(c, 1) == nullptr;
    righe.ImpostaCella(0, r, nuovo ? marca : InteroInTestoVuoto(r));
    if (nuovo) ++nuovi;
  }
  if (nuovi > 0 && mostraNuove) mostraNuove();
  // A refusal leaves the "New" marks in place. When crea is set, creaRiga must be callable.
  if (crea && nuovi > 0 &&
      ConfermaTreParti(QStringLiteral("Confermi la creazione di "), QString::number(nuovi),
                       QStringLiteral(" art."))) {
    for (int r = 1; r <= usate; ++r) {
      // The mark from the first pass decides, without a new lookup, so mostraNuove must not alter
      // column 0.
      if (righe.Cella(0, r) != marca) continue;
      righe.ImpostaCella(0, r, InteroInTestoVuoto(r));
      creaRiga(r);
    }
  }
  return nuovi;
}

}  // namespace qo
