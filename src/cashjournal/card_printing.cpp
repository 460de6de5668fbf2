/*
 * Prints the cash-journal card as plain text or as a table, and prints receipts for single rows of
 * it. StampaScheda brings the grid and totals up to date, then repeats the print for as long as
 * the print windows switch the kind through the shared flag StampaTabellareOk. The two kinds take
 * their totals from the same 17 texts, laid out as aligned lines or as notes. The receipt has its
 * own path: the grid rows are measured against the printer's page, turned into lines by the helper
 * functions and sent to the printer in one go.
 */
#include "cashjournal/card_printing.h"

#include "cashjournal/active_account.h"
#include "cashjournal/monthly_card_window.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/dialogs/long_description.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "printing/text/plain_text_print.h"
#include "printing/text/text_preview_window.h"
#include "printing/text/text_print.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>

namespace qo {

namespace {

constexpr int StSchedaColonne = 6;
const QString StSchedaSottolineato = QStringLiteral("_______________");

// The run-time's rounding: halves go to the even neighbour.
int StSchedaArrotonda(double valore) {
  // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  return int(std::nearbyint(valore));
}

QString StSchedaTitolo(const SceltaStampaScheda& scelta) {
  return scelta.titolo + QStringLiteral(" - ") + RigheIntestazioneDitta[0];
}

// The card's print column choice, every column when none is kept.
QString& StSchedaMaschera() {
  if (ColonneScheda.trimmed().isEmpty()) ColonneScheda = QStringLiteral("SSSSSSSSSSSSSSS");
  return ColonneScheda;
}

}  // namespace

// The texts are picked by fixed position: 2, 6 and 7 head the rows, 3, 4 and 5 head the columns,
// and 8, 9 and 14, then 10, 11 and 15, then 12, 13 and 16 fill the columns downwards. A single
// card prints only the first of these columns, without its heading.
QStringList RigheTotaliStampaScheda(bool schedaUnica, const std::array<QString, 17>& testi,
                                    int larghezza) {
  const auto riga = [larghezza](std::initializer_list<QString> celle) {
    QString testo;
    bool prima = true;
    for (const QString& c : celle) {
      // The first cell of a line is its label and goes to the left; the amounts after it go to the
      // right, so they line up under one another.
      testo += prima ? AllineaSinistra(c, larghezza) : AllineaDestra(c, larghezza);
      prima = false;
    }
    return testo;
  };
  QStringList righe = {QStringLiteral(" "), QStringLiteral("Totali: ")};
  if (schedaUnica) {
    righe << QString();
    righe << riga({testi[2], testi[8]}) << riga({testi[6], testi[9]})
          << riga({QString(), StSchedaSottolineato}) << riga({testi[7], testi[14]});
    return righe;
  }
  righe << riga({QString(), testi[3], testi[4], testi[5]})
        << riga({testi[2], testi[8], testi[10], testi[12]})
        << riga({testi[6], testi[9], testi[11], testi[13]})
        << riga({QString(), StSchedaSottolineato, StSchedaSottolineato, StSchedaSottolineato})
        << riga({testi[7], testi[14], testi[15], testi[16]});
  return righe;
}

QStringList NoteTotaliStampaScheda(bool schedaUnica, const std::array<QString, 17>& testi) {
  // Writes a column of the totals as one sum, "e - u = s", from three positions in testi.
  const auto conto = [&testi](int e, int u, int s) {
    return testi[std::size_t(e)] + QStringLiteral(" - ") + testi[std::size_t(u)] +
           QStringLiteral(" = ") + testi[std::size_t(s)];
  };
  QStringList note = {QStringLiteral("Totali: ") + conto(2, 6, 7), QStringLiteral(" ")};
  if (schedaUnica) {
    note << conto(8, 9, 14);
  } else {
    note << testi[3] + QStringLiteral(": ") + conto(8, 9, 14)
         << testi[4] + QStringLiteral(": ") + conto(10, 11, 15)
         << testi[5] + QStringLiteral(": ") + conto(12, 13, 16);
  }
  return note;
}

QList<QStringList> RigheGrigliaRicevuta(const platform::Griglia& griglia, int attiva,
                                        int successive) {
  // The active row is included: attiva 4 with successive 2 gives rows 4, 5 and 6, and a negative
  // successive counts as 0.
  QList<QStringList> righe;
  // Rows past the grid's end print empty, as the rows past the last used row do.
  for (int r = attiva; r <= attiva + std::max(successive, 0); ++r) {
    QStringList celle;
    for (int k = 0; k < StSchedaColonne; ++k)
      celle << (r < griglia.rowCount() ? griglia.Cella(k, r) : QString());
    righe << celle;
  }
  return righe;
}

// Finds how many characters fit by lengthening the underline to 95% of the page width, or to 240
// characters at most. The caller gets the underline itself and, as the result, one character less:
// with 10 units a character and a page of 1000, the underline stops at 95 characters and the
// result is 94.
int LunghezzaRigaRicevuta(const std::function<double(const QString&)>& larghezzaTesto,
                          double larghezzaPagina, QString& sottolineatura) {
  sottolineatura = QStringLiteral("___");
  while (larghezzaTesto(sottolineatura) < larghezzaPagina * 0.95 && sottolineatura.size() <= 239)
    sottolineatura += u'_';
  return int(sottolineatura.size()) - 1;
}

// Shares the line among the columns in proportion to their longest cell, counting at least 3 for
// each, so the sum is never 0. Longest cells of 10, 10, 30, 10, 10 and 10 add up to 80; for a line
// of 160 they become 20, 20, 60, 20, 20 and 20. Rounding can make the total differ slightly from
// the line.
QList<int> LarghezzeColonneRicevuta(const QList<QStringList>& righe, int lunghezza) {
  QList<int> larghezze(StSchedaColonne, 3);
  for (const QStringList& r : righe)
    for (int k = 0; k < StSchedaColonne && k < r.size(); ++k)
      larghezze[k] = std::max(larghezze[k], int(r.at(k).size()));
  int somma = 0;
  for (int w : larghezze) somma += w;
  for (int& w : larghezze) w = StSchedaArrotonda(double(w) * lunghezza / somma);
  return larghezze;
}

// Columns 0 to 2 go to the left and the others to the right, each followed by a blank that the
// widths do not include. Missing cells print blank, so the columns after them keep their place.
QString RigaRicevuta(const QStringList& celle, const QList<int>& larghezze) {
  QString riga;
  for (int k = 0; k < StSchedaColonne && k < larghezze.size(); ++k) {
    const QString cella = k < celle.size() ? celle.at(k) : QString();
    riga +=
        (k <= 2 ? AllineaSinistra(cella, larghezze[k]) : AllineaDestra(cella, larghezze[k])) + u' ';
  }
  return riga;
}

QStringList RigheRicevuta(const DatiRicevuta& dati) {
  QStringList tutte;
  const int copie = std::max(dati.copie, 1);
  for (int copia = 1; copia <= copie; ++copia) {
    QStringList righe;
    for (int i = 0; i < dati.righeVuote; ++i) righe << QString();
    for (const QString& m : dati.mittente)
      if (TestoNonVuoto(m)) righe << m;
    righe << QStringLiteral(" ") << dati.titolo << QStringLiteral(" ");
    righe << RigaRicevuta(dati.intestazione, dati.larghezze) << dati.sottolineatura;
    for (const QStringList& r : dati.righe) righe << RigaRicevuta(r, dati.larghezze);
    righe << dati.sottolineatura << QStringLiteral(" ");
    righe << dati.note;
    // Padding sets the distance to the next copy, so the last copy gets none. With a minimum of
    // 33, a copy of 20 lines gets 13 more; a longer copy is not cut.
    if (copia < copie)
      while (righe.size() < dati.lunghezzaMinima) righe << QStringLiteral(" ");
    tutte << righe;
  }
  return tutte;
}

void StampaScheda(TFormpScheda& f) {
  // The cell being edited has to be concluded before the totals are computed, so that they include
  // its value.
  f.JvSg->ConcludiModifica();
  f.CalcolaTotali(f.NumeroRigheScheda());
  SceltaStampaScheda scelta = f.LeggiSceltaStampa();
  bool richiesto = scelta.tabellare;
  bool corrente = richiesto;
  do {
    corrente = richiesto;
    // The flag is set before each pass so that a change found afterwards can only come from the
    // print windows. A text print whose preview turns it on leads to a second pass as a table.
    StampaTabellareOk = corrente;
    if (corrente)
      StampaSchedaGrafica(f);
    else
      StampaSchedaTesto(f);
    // The print windows may have switched the kind: the card is printed again in that kind.
    richiesto = StampaTabellareOk;
  } while (richiesto != corrente);
  // The note files are removed only after the loop, since another pass may still need them.
  QFile::remove(PercorsoNoteStGraf(u'1'));
  QFile::remove(PercorsoNoteStGraf(u'2'));
  scelta.tabellare = corrente;
  f.MostraSceltaStampa(scelta);
  f.AggiornaRigaAttiva();
}

void StampaSchedaTesto(TFormpScheda& f) {
  // The passes below read this copy of the grid, not the card itself.
  CopiaGrigliaAnteprima(TabellaDaGriglia(*f.JvSg));
  const int n = f.NumeroRigheScheda();
  const InsiemeColonne destra = Colonne({3, 4});
  const InsiemeColonne centro = Colonne({0, 1});
  // Columns 0 to 4 of the card's choice: the registration number is left out of the text.
  QString maschera = StSchedaMaschera().left(5).leftJustified(5, u'S') + QStringLiteral("N");
  const SceltaStampaScheda scelta = f.LeggiSceltaStampa();
  // Each turn rebuilds the whole text, because the column choice in maschera may have changed in
  // the preview. The loop ends when the preview reports that it was closed or when the print was
  // switched to a table.
  for (;;) {
    {
      platform::CursoreAttesaGuardia attesa;
      AzzeraAnteprimaTesto();
      ScriviRigaAnteprima(StSchedaTitolo(scelta));
      ScriviRigaAnteprima();
      ScriviRigaAnteprima();
      AnteprimaGrigliaColonne(TabellaDaGriglia(GrigliaAnteprima(), n), 0, 4, 0, n, 0,
                              InsiemeColonne(), destra, centro, true, maschera);
      if (scelta.totali) {
        // The characters in a line must be known before the width is taken from them. Each of the
        // four columns gets 24%: a line of 132 characters gives 31.68, rounded to 32, and so 128
        // in all.
        CalcolaCaratteriRiga();
        const int w = StSchedaArrotonda(StatoTesto.caratteriRiga * 0.24);
        for (const QString& r : RigheTotaliStampaScheda(SchedaUnicaOk, f.TestiTotali, w))
          ScriviRigaAnteprima(r);
      }
    }
    const bool chiusa =
        MostraAnteprimaDati(TabellaDaGriglia(GrigliaAnteprima(), 0), 0, 4, maschera, true);
    // The choice of the five columns made in the preview's parameters is kept for the card.
    ColonneScheda.replace(0, 5, maschera.left(5).leftJustified(5, u'S'));
    if (chiusa) break;
    // The parameters switched the print to a table: the card is printed again as one.
    if (StampaTabellareOk) break;
  }
}

// The totals travel as notes saved in a file, which must be written before the table is printed.
// Unlike the text print, this one passes the full column choice, so the registration number in
// column 5 can appear.
void StampaSchedaGrafica(TFormpScheda& f) {
  const SceltaStampaScheda scelta = f.LeggiSceltaStampa();
  SvuotaNoteStampa();
  for (const QString& nota : NoteTotaliStampaScheda(SchedaUnicaOk, f.TestiTotali))
    AggiungiNoteStampa(nota);
  // Notes that could not be written were told; the totals asked for would be missing.
  if (!SalvaNoteStGraf(u'2') && scelta.totali) return;
  const TabellaTesto tabella = TabellaDaGriglia(*f.JvSg);
  CopiaGrigliaAnteprima(tabella);
  StampaGriglia(tabella, f.NumeroRigheScheda(), 0, 0, scelta.totali ? 2 : 0, -1, InsiemeColonne(),
                Colonne({3, 4}), Colonne({0, 1, 5}), true, StSchedaMaschera(),
                QStringLiteral("DsScheda"), StSchedaTitolo(scelta), QString(), false);
}

void StampaRicevutaRiga(TFormpScheda& f) {
  f.JvSg->ConcludiModifica();
  SceltaStampaScheda scelta = f.LeggiSceltaStampa();
  QPrinter stampante(QPrinter::HighResolution);
  stampante.setDocName(scelta.titolo);
  {
    QPrintDialog dialogo(&stampante, &f);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    // Cancelling the dialog ends here, before the preferences are stored.
    if (platform::MostraModale(dialogo) != QDialog::Accepted) return;
  }
  f.MemorizzaPreferenze();
  QStringList righe;
  QFont carattere = scelta.carattere;
  {
    platform::CursoreAttesaGuardia attesa;
    const QFont suStampante(carattere, &stampante);
    // The font is measured on the printer, so text widths are in the same device pixels as the
    // printable page width below.
    const QFontMetricsF metrica(suStampante, &stampante);
    const double pagina = stampante.pageLayout().paintRectPixels(stampante.resolution()).width();
    DatiRicevuta d;
    const int lunghezza =
        LunghezzaRigaRicevuta([&metrica](const QString& t) { return metrica.horizontalAdvance(t); },
                              pagina, d.sottolineatura);
    const platform::Griglia& g = *f.JvSg;
    for (int k = 0; k < StSchedaColonne; ++k) d.intestazione << g.Cella(k, 0);
    // Row 0 holds the headings printed above, so the receipt starts from row 1 at the earliest.
    d.righe = RigheGrigliaRicevuta(g, std::max(g.currentRow(), 1), scelta.righeSuccessive);
    d.larghezze = LarghezzeColonneRicevuta(d.righe, lunghezza);
    // At least one copy, kept as the preference too.
    if (scelta.copie < 1) {
      // The preferences were stored before this correction, so the preference, the local choice
      // and the window are each set to 1 here.
      scelta.copie = 1;
      SchedaRicevutaCopie = 1;
      f.MostraSceltaStampa(scelta);
    }
    d.copie = scelta.copie;
    d.righeVuote = scelta.righeVuote;
    d.lunghezzaMinima = scelta.lunghezzaMinima;
    if (scelta.mittente)
      for (const QString& m : RigheIntestazioneDitta) d.mittente << m;
    QString prefisso;
    PrefissoDataStampa(prefisso);
    d.titolo = prefisso + QStringLiteral(" - ") + scelta.titolo;
    // Splitting an empty text would still give one empty line, hence the test.
    if (!scelta.note.isEmpty()) d.note = scelta.note.split(u'\n');
    righe = RigheRicevuta(d);
  }
  QString errore;
  bool ok = false;
  {
    platform::CursoreAttesaGuardia attesa;
    ok = StampaRigheTesto(stampante, righe, carattere, &errore);
  }
  // On failure the print job is aborted before the message, which shows the reason handed back in
  // errore.
  if (!ok) {
    stampante.abort();
    MostraErrore(QStringLiteral("Errore durante la stampa: ") + errore);
  }
}

}  // namespace qo
