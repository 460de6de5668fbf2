/*
 * Keeps the monthly summary grid and its text file in step: headings and rows are read into shared
 * arrays and cells, put in day order and written back in the same line layout. The heading names
 * live in the NomiPn arrays, not in the grid, so loading changes them and ImpostaTitoliRiepilogo
 * has to run afterwards to show them. Importing fills further rows from the cards of the accounts
 * listed for each heading, borrowing the global active account and movement list while it works.
 * Failures are reported with a message, except a month without a file.
 */
#include "cashjournal/monthly_summary.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_headings.h"
#include "cashjournal/monthly_card.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "registry/tables/grid_helpers.h"

#include <QRegularExpression>

namespace qo {

QString ConfigStampaRiepilogoPn;

namespace {

// Both loading and saving count on this number of lines between the headings and the column count;
// changing it would make files already saved load from the wrong position.
constexpr int RpnRigheRiempitivo = 50;

// Empties the data cells (columns 1 .. 14) of every data row.
void RpnSvuotaDati(platform::Griglia& g) {
  g.Modello().SospendiAggiornamenti();
  for (int r = PrimaRigaRiepilogoPn; r < g.rowCount(); ++r)
    for (int c = 1; c < g.columnCount(); ++c) g.ImpostaCella(c, r, QString());
  g.Modello().RiprendiAggiornamenti();
}

// Whether the lower row's day comes strictly before the upper row's: as numbers, as texts
// when one is not a number.
bool RpnPrimaDi(const QString& inferiore, const QString& superiore) {
  return ConfrontaTesti(true, true, inferiore.trimmed(), superiore.trimmed());
}

}  // namespace

// Month 3 of 2024 gives PrNota03.24; with two year digits, years a century apart share one name.
QString PercorsoPrimaNotaMese(int mese, int anno) {
  return PercorsoCompleto(DirPrimaNota, QStringLiteral("PrNota") + GiornoMeseDueCifre(mese) +
                                            QLatin1Char('.') + AnnoDueCifre(anno));
}

// The grid comes back without headings or row numbers; ImpostaTitoliRiepilogo writes them.
platform::Griglia* NuovaGrigliaRiepilogo(QWidget* genitore) {
  auto* g = new platform::Griglia(genitore, "StringGrid1", ColonneRiepilogoPn, RigheRiepilogoPn,
                                  PrimaRigaRiepilogoPn, 1);
  g->ImpostaAltezzaRighe(18);
  g->ImpostaModifica(true);
  for (int c = 0; c < ColonneRiepilogoPn; ++c) g->ImpostaLarghezzaColonna(c, 72);
  for (int c = PrimaColImportoRiepilogoPn; c < ColonneRiepilogoPn; ++c)
    g->ImpostaAllineamento(c, Qt::AlignRight);
  return g;
}

// Only the columns from day to annotation decide, so a row holding just an amount is not counted
// as used. With no used row the result is 1, the second heading row, and the row after it is the
// first free one.
int UltimaRigaRiepilogo(const platform::Griglia& griglia) {
  return std::max(UltimaRigaUsata(griglia, ColGiornoRiepilogoPn, ColAnnotazioneRiepilogoPn), 1);
}

QString CaptionRiepilogo(int mese, int anno) {
  return QStringLiteral("Riepilogo Prima Nota di ") + NomeMese(mese) + QLatin1Char(' ') +
         QString::number(anno);
}

void ImpostaTitoliRiepilogo(platform::Griglia& g) {
  g.Modello().SospendiAggiornamenti();
  g.ImpostaCella(0, 0, QStringLiteral("N."));
  g.ImpostaCella(1, 0, QStringLiteral("gg"));
  g.ImpostaCella(2, 0, QStringLiteral("Annotazione"));
  for (int c = 0; c < PrimaColImportoRiepilogoPn; ++c) g.ImpostaCella(c, 1, QString());
  for (int i = 0; i < NumeroNomiPn; ++i) {
    g.ImpostaCella(PrimaColImportoRiepilogoPn + i, 0, NomiPnDescr[std::size_t(i)]);
    g.ImpostaCella(PrimaColImportoRiepilogoPn + i, 1, NomiPnSottoDescr[std::size_t(i)]);
  }
  for (int r = PrimaRigaRiepilogoPn; r < g.rowCount(); ++r)
    g.ImpostaCella(0, r, QString::number(r - PrimaRigaRiepilogoPn + 1));
  g.Modello().RiprendiAggiornamenti();
}

// Returns false without a message when the month has no file. Headings and cells are cleared
// before the file is looked for, so a failed load never leaves another month's rows in the grid.
bool CaricaRiepilogo(platform::Griglia& g, int mese, int anno) {
  platform::CursoreAttesaGuardia attesa;
  AzzeraStatoNomiPn();
  RpnSvuotaDati(g);
  const QString percorso = platform::TrovaPercorso(PercorsoPrimaNotaMese(mese, anno));
  if (!platform::EsisteFile(percorso)) {
    CaricaNomiPn();
    return false;
  }
  QStringList righe;
  if (!platform::LeggiRigheTesto(percorso, righe)) {
    ErroreLetturaFilePn(percorso);
    return false;
  }
  if (righe.isEmpty() || righe.at(0) != IntestazioneRiepilogoPn) {
    MostraErrore(QStringLiteral("File di Prima Nota non corretto"));
    return false;
  }
  // Lines past the end of a short file read as empty text.
  const auto riga = [&righe](qsizetype i) { return i < righe.size() ? righe.at(i) : QString(); };
  for (int i = 0; i < NumeroNomiPn; ++i) {
    NomiPnDescr[std::size_t(i)] = riga(1 + i * 3);
    NomiPnSottoDescr[std::size_t(i)] = riga(2 + i * 3);
    NomiPnConti[std::size_t(i)] = riga(3 + i * 3);
  }
  qsizetype pos = 1 + NumeroNomiPn * 3 + RpnRigheRiempitivo;
  const int n = ConvertiInteroAvvisa(riga(pos));
  ++pos;
  // The file states how many cells each row has. Fewer than the present number is accepted, and
  // the remaining columns stay empty; by this point the headings already come from the file.
  if (n < 1 || n > ColonneDatiRiepilogoPn) {
    MostraErrore(QStringLiteral("Versione errata"));
    return false;
  }
  // Keep returns out of this stretch, or the grid's updates would stay suspended.
  g.Modello().SospendiAggiornamenti();
  for (int r = PrimaRigaRiepilogoPn; r < g.rowCount() && pos < righe.size(); ++r)
    for (int c = 1; c <= n && pos < righe.size(); ++c, ++pos) g.ImpostaCella(c, r, righe.at(pos));
  g.Modello().RiprendiAggiornamenti();
  return true;
}

void OrdinaRiepilogo(platform::Griglia& g) {
  int fine = UltimaRigaRiepilogo(g);
  // Bubble sort: a row moves up past the rows of a later day; each pass ends where the last
  // swap of the previous pass was.
  while (fine > PrimaRigaRiepilogoPn) {
    int ultimoScambio = PrimaRigaRiepilogoPn;
    for (int r = PrimaRigaRiepilogoPn; r < fine; ++r) {
      // Equal days are not swapped, so entries of one day keep their order.
      if (RpnPrimaDi(g.Cella(ColGiornoRiepilogoPn, r + 1), g.Cella(ColGiornoRiepilogoPn, r))) {
        g.Modello().ScambiaRighe(r, r + 1);
        ultimoScambio = r;
      }
    }
    // Days 03, 01, 04, 05 swap only at the first pair: fine drops to the first data row and the
    // loop ends after one pass.
    fine = ultimoScambio;
  }
}

bool SalvaRiepilogo(platform::Griglia& g, int mese, int anno) {
  platform::CursoreAttesaGuardia attesa;
  // Closes a cell still being edited first, so that its text is sorted and written too.
  g.ConcludiModifica();
  // Reorders the grid itself, which stays sorted even if writing fails.
  OrdinaRiepilogo(g);
  QStringList righe;
  righe << IntestazioneRiepilogoPn;
  for (int i = 0; i < NumeroNomiPn; ++i)
    righe << NomiPnDescr[std::size_t(i)] << NomiPnSottoDescr[std::size_t(i)]
          << NomiPnConti[std::size_t(i)];
  for (int i = 0; i < RpnRigheRiempitivo; ++i) righe << QStringLiteral(" ");
  righe << QString::number(ColonneDatiRiepilogoPn);
  for (int r = PrimaRigaRiepilogoPn; r < g.rowCount(); ++r) {
    // A row without day and annotation is left out, even if it has amounts; the written rows
    // therefore load back without gaps.
    if (TestoVuoto(g.Cella(ColGiornoRiepilogoPn, r) + g.Cella(ColAnnotazioneRiepilogoPn, r)))
      continue;
    for (int c = 1; c <= ColonneDatiRiepilogoPn; ++c) righe << PulisciTesto(g.Cella(c, r));
  }
  const QString percorso = platform::TrovaPercorso(PercorsoPrimaNotaMese(mese, anno));
  QString motivo;
  if (platform::SalvaRigheTesto(percorso, righe, &motivo)) return true;
  ErroreConSuffisso(QStringLiteral("Nel salvataggio dati"),
                    QStringLiteral(" (") + motivo + QStringLiteral("): ") + percorso);
  return false;
}

// "12, 7/abc+1000" gives 012 and 007: pieces that are not whole numbers from 1 to 999 are dropped
// silently. Repeated accounts are kept.
QStringList ContiIntestazioneRiepilogo(const QString& testo) {
  QStringList conti;
  static const QRegularExpression separatori(QStringLiteral("[\\s,;/+]+"));
  for (const QString& parte : testo.split(separatori, Qt::SkipEmptyParts)) {
    bool ok = false;
    const int n = parte.toInt(&ok);
    if (ok && n >= 1 && n <= 999) conti << NumeroTreCifre(n);
  }
  return conti;
}

// Appends after the last used row without comparing with what is there, so a second run adds the
// same entries again. Returns false only when the grid runs out of rows; those already written
// stay.
bool ImportaContiRiepilogo(platform::Griglia& g, int mese, int anno) {
  TSaveContoAttivo salvato;
  // Ends all three loops by breaks rather than a return, so that updates resume and the active
  // account is restored below.
  bool superata = false;
  {
    // The inner block ends the wait cursor before the overflow message can appear.
    platform::CursoreAttesaGuardia attesa;
    SalvaContoAttivo(salvato);
    int r = UltimaRigaRiepilogo(g);
    g.Modello().SospendiAggiornamenti();
    for (int p = 1; p <= NumeroNomiPn && !superata; ++p) {
      for (const QString& conto : ContiIntestazioneRiepilogo(NomiPnConti[std::size_t(p - 1)])) {
        if (superata) break;
        // Each account's card is read as its own kind keeps it: the month card, or the single
        // card of which only the entries of that month are taken.
        NumContoAttivo = conto;
        DesContoAttivo.clear();
        ImpostaTipoConto(TipoContoNum(conto.toInt()));
        const bool unica = SchedaUnicaOk;
        // A card that fails to load is skipped and does not change the result.
        if (CaricaScheda(PercorsoSchedaConto(mese, anno), true) < 0) continue;
        for (const RecMovPn& mov : std::as_const(ListaMovScheda)) {
          if (unica && (mov.Mese != mese || mov.Anno != anno)) continue;
          ++r;
          if (r >= g.rowCount()) {
            superata = true;
            break;
          }
          g.ImpostaCella(ColGiornoRiepilogoPn, r, GiornoMeseDueCifre(mov.Giorno));
          g.ImpostaCella(ColAnnotazioneRiepilogoPn, r, mov.Descrizione);
          // For the first heading (p = 1) an entry goes to column 3 and any other movement to
          // column 4.
          const int colonna = CodMovEntrata(mov.Codice) ? p + 2 : p + 3;
          if (colonna < g.columnCount()) g.ImpostaCella(colonna, r, ImportoPn(mov.Importo, true));
        }
      }
    }
    g.Modello().RiprendiAggiornamenti();
  }
  // The loop has overwritten the global account number, description and kind.
  RipristinaContoAttivo(salvato);
  SvuotaMovScheda();
  if (superata) MostraErrore(QStringLiteral("Superata capacità tabella"));
  return !superata;
}

// Empty text is valid and stays empty; 0 or a negative number becomes the working day
// GiornoLavoro; 32 sets errore and returns the text unchanged. The month's length is not
// considered, so 31 passes in any month.
QString ControllaGiornoRiepilogo(const QString& testo, bool& errore) {
  errore = false;
  if (TestoVuoto(testo)) return QString();
  const int giorno = ConvertiInteroFlag(testo.trimmed(), errore);
  if (errore || giorno > 31) {
    errore = true;
    return testo;
  }
  return GiornoMeseDueCifre(giorno < 1 ? GiornoLavoro : giorno);
}

// Heading names are not touched here; CaricaRiepilogo resets those through AzzeraStatoNomiPn.
void AzzeraStatoRiepilogoPn() {
  ConfigStampaRiepilogoPn.clear();
}

}  // namespace qo
