/*
 * Totals movements per movement code for one or more accounts, turns the totals into table rows,
 * and writes and reads the settings of the balance window. The totals live in the shared list
 * ListaCodiciMov: CalcolaRigheBilancio loads the codes into it, adds the movements of the active
 * account, repeats both steps for the further accounts, lets RigheBilancio build the rows and then
 * empties the list. Movements and codes are taken for whichever account is active, so an account
 * must be activated before its codes are loaded, and its codes loaded before its movements are
 * summed.
 */
#include "cashjournal/code_balance.h"

#include "analysis/charts/analysis_parameters.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_search.h"
#include "cashjournal/monthly_card.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/period_movements.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/files/io_checks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

namespace qo {

QDate DataDalBilancio;
QDate DataAlBilancio;
int AnnoBilancio = 0;
bool AnnoSceltoBilancio = true;

// The next opening tests only the start date: while it is null, the window sets all four values
// anew to a whole year.
void AzzeraStatoBilancio() {
  DataDalBilancio = QDate();
  DataAlBilancio = QDate();
  AnnoBilancio = 0;
  AnnoSceltoBilancio = true;
}

QString ModelloCodiceBilancio(const QString& testo) {
  return ModelloCodiceRicerca(testo);
}

namespace {

bool MovimentoTenutoBilancio(const RecMovPn& mov, const FiltriBilancio& f) {
  // Comparing the match with CodiceDiverso serves both senses: with the box off a code that does
  // not match gives false == false and is dropped, with it on a matching code gives true == true
  // and is dropped. An empty pattern switches the filter off.
  if (f.Codice && !f.Modello.isEmpty() &&
      CodiceCorrispondeModello(mov.Codice, f.Modello) == f.CodiceDiverso)
    return false;
  // Same scheme as for the code. The description is upper-cased because TestoAnnotazione already
  // is, which makes the search ignore case.
  if (f.Annotazione && !f.TestoAnnotazione.isEmpty() &&
      mov.Descrizione.trimmed().toUpper().contains(f.TestoAnnotazione) == f.AnnotazioneDiversa)
    return false;
  return true;
}

void SommaMovimentoCodice(const RecMovPn& mov, const FiltriBilancio& f) {
  // Zero amounts leave before the search, so they cannot create a "non trovato" node.
  if (UgualeAZero(mov.Importo) || !MovimentoTenutoBilancio(mov, f)) return;
  for (RecCodMov& c : ListaCodiciMov)
    if (c.Codice == mov.Codice) {
      c.Importo += mov.Importo;
      return;
    }
  // Appended only after the loop has ended, since growing the list would upset the iteration.
  // Later movements with this code find the node and add to it.
  RecCodMov nuovo;
  nuovo.Codice = mov.Codice;
  nuovo.Descrizione = QStringLiteral("- Codice non trovato sul conto > > > ") + DesContoAttivo +
                      QStringLiteral(" < < <");
  nuovo.Importo = mov.Importo;
  ListaCodiciMov.append(nuovo);
}

}  // namespace

void SommaMovimentiConto(const QDate& da, const QDate& a, const FiltriBilancio& filtri) {
  PerOgniMovimentoNelPeriodo(
      da, a, [&filtri](const RecMovPn& mov, int, int) { SommaMovimentoCodice(mov, filtri); });
}

void UnisciCodiciDoppi() {
  for (int i = 0; i < ListaCodiciMov.size(); ++i) {
    // Merged nodes share this marker and must not be taken for duplicates of one another.
    if (ListaCodiciMov[i].Codice == QLatin1String("-----")) continue;
    for (int j = i + 1; j < ListaCodiciMov.size(); ++j) {
      if (ListaCodiciMov[j].Codice != ListaCodiciMov[i].Codice) continue;
      ListaCodiciMov[i].Importo += ListaCodiciMov[j].Importo;
      // The node is kept rather than removed, so the indexes stay valid; its zero total makes
      // RigheBilancio skip it.
      ListaCodiciMov[j].Codice = QStringLiteral("-----");
      ListaCodiciMov[j].Importo = 0;
    }
  }
}

// With only the last box ticked, E0101 and E0107 belong together, while E0101 and E0201 differ in
// the third position and do not.
bool CodiceNelGruppo(const QString& capo, const QString& codice,
                     const std::array<bool, 5>& liberi) {
  const QString a = CodiceCinque(capo), b = CodiceCinque(codice);
  for (int i = 0; i < 5; ++i)
    if (!liberi[i] && a.at(i) != b.at(i)) return false;
  return true;
}

std::vector<QStringList> RigheBilancio(bool raggruppa, const std::array<bool, 5>& liberi) {
  // Both totals must be complete before the first row is built: the percentages need them, and
  // writing a row zeroes its code.
  double entrate = 0, uscite = 0;
  for (const RecCodMov& c : std::as_const(ListaCodiciMov))
    (CodMovEntrata(c.Codice) ? entrate : uscite) += c.Importo;
  std::vector<QStringList> righe;
  const auto rigaCodice = [&](RecCodMov& c) {
    const bool entrata = CodMovEntrata(c.Codice);
    QString percentuale;
    PercentualeTesto(false, percentuale, entrata ? entrate : uscite, c.Importo);
    righe.push_back({c.Codice, c.Descrizione, percentuale,
                     entrata ? ImportoPn(c.Importo, true) : QString(),
                     entrata ? QString() : ImportoPn(c.Importo, true), QString()});
    // Zero marks the code as written, so the outer loop does not list a group member again.
    c.Importo = 0;
  };
  for (int i = 0; i < ListaCodiciMov.size(); ++i) {
    if (UgualeAZero(ListaCodiciMov[i].Importo)) continue;
    if (!raggruppa) {
      rigaCodice(ListaCodiciMov[i]);
      continue;
    }
    const QString capo = ListaCodiciMov[i].Codice;
    double gruppoEntrate = 0, gruppoUscite = 0;
    // Starts at i so that the head is the first row of its group. With the last position free,
    // E0101, E0201, E0102 come out as E0101, E0102, Sommano, E0201, Sommano.
    for (int j = i; j < ListaCodiciMov.size(); ++j) {
      RecCodMov& c = ListaCodiciMov[j];
      if (UgualeAZero(c.Importo) || !CodiceNelGruppo(capo, c.Codice, liberi)) continue;
      (CodMovEntrata(c.Codice) ? gruppoEntrate : gruppoUscite) += c.Importo;
      rigaCodice(c);
    }
    righe.push_back({QString(), QStringLiteral("Sommano"), QString(),
                     ImportoPn(gruppoEntrate, true), ImportoPn(gruppoUscite, true),
                     ImportoPn(gruppoEntrate - gruppoUscite, true)});
  }
  // The window finds the end of the data by this "~" code.
  righe.push_back({QStringLiteral("~"), QStringLiteral("~ Totali ~"), QString(),
                   ImportoPn(entrate, true), ImportoPn(uscite, true),
                   ImportoPn(entrate - uscite, true)});
  return righe;
}

std::vector<QStringList> CalcolaRigheBilancio(const QDate& da, const QDate& a,
                                              const FiltriBilancio& filtri,
                                              const QStringList& altriConti, bool raggruppa,
                                              const std::array<bool, 5>& liberi) {
  CaricaCodiciMov(PercorsoCodiciMov(), true);
  for (RecCodMov& c : ListaCodiciMov) {
    c.Importo = 0;
    c.Descrizione = TogliParentesiQuadre(c.Descrizione);
  }
  SommaMovimentiConto(da, a, filtri);
  if (!altriConti.isEmpty()) {
    TSaveContoAttivo salvato;
    SalvaContoAttivo(salvato);
    for (const QString& conto : altriConti) {
      ImpostaContoAttivo(conto);
      // The number is known only after activation. The main account is already summed and would
      // count twice.
      if (NumContoAttivo == salvato.NumContoAttivo2) continue;
      if (!AccessoContoPrimaNota(13, false, true,
                                 QStringLiteral("P") + CodMovUltime3(NumContoAttivo)))
        continue;
      // The codes are appended with total 0 and the list sorted again (each total stays with
      // its code); a code listed twice is merged into its first node.
      CaricaCodiciMov(PercorsoCodiciMov(), false);
      UnisciCodiciDoppi();
      SommaMovimentiConto(da, a, filtri);
    }
    // Also needed after a skipped account, which is still the active one at this point.
    RipristinaContoAttivo(salvato);
  }
  std::vector<QStringList> righe = RigheBilancio(raggruppa, liberi);
  SvuotaCodiciMov();
  return righe;
}

// --- Configuration.

// The whole numbers of this file (the main account, the dates as day numbers, the year) are
// written as their digits, "0" included.
QStringList RigheParametriBilancio(const ParametriBilancio& p) {
  RigheParametriAnalisi r;
  // The order is the file format, with TuttiConti between the first and second position;
  // CaricaParametriBilancio reads it back in the same order.
  for (bool f :
       {p.SommaRiga, p.Posizioni[0], p.TuttiConti, p.Posizioni[1], p.Posizioni[2], p.Posizioni[3],
        p.Posizioni[4], p.CodiceDiverso, p.FiltroCodice, p.Raggruppa, p.AltriConti})
    r.Interruttore(f);
  r.Testo(p.Conti);
  r.Intero(p.ContoPrincipale);
  r.Intero(int(NumeroGiornoData(p.Dal)));
  r.Intero(int(NumeroGiornoData(p.Al)));
  r.Testo(p.Somma);
  r.Testo(p.Codice);
  r.Interruttore(p.Anno);
  r.Interruttore(p.Periodo);
  r.Intero(p.ValoreAnno);
  r.Interruttore(p.AnnotazioneDiversa);
  r.Interruttore(p.FiltroAnnotazione);
  r.Testo(p.Annotazione);
  return r.Righe(90);
}

bool SalvaParametriBilancio(const QString& percorso, const ParametriBilancio& p) {
  return SalvaFileParametriAnalisi(percorso, RigheParametriBilancio(p));
}

bool CaricaParametriBilancio(const QString& percorso, ParametriBilancio& p) {
  return CaricaParametriDaFile(percorso, p, [](LettoreParametriAnalisi& r, ParametriBilancio& q) {
    // A date line of 0 or less is no date.
    const auto data = [&r] {
      const int giorno = r.Indice();
      return giorno > 0 ? DataNumeroGiorno(giorno) : QDate();
    };
    // Starts from the defaults, so no value held by q before the load survives.
    q = ParametriBilancio{};
    q.SommaRiga = r.Interruttore();
    q.Posizioni[0] = r.Interruttore();
    q.TuttiConti = r.Interruttore();
    for (int i = 1; i < 5; ++i) q.Posizioni[i] = r.Interruttore();
    q.CodiceDiverso = r.Interruttore();
    q.FiltroCodice = r.Interruttore();
    q.Raggruppa = r.Interruttore();
    q.AltriConti = r.Interruttore();
    q.Conti = r.Testo();
    q.ContoPrincipale = r.Indice();
    q.Dal = data();
    q.Al = data();
    q.Somma = r.Testo();
    q.Codice = r.Testo();
    q.Anno = r.Interruttore();
    q.Periodo = r.Interruttore();
    q.ValoreAnno = r.Indice();
    q.AnnotazioneDiversa = r.Interruttore();
    q.FiltroAnnotazione = r.Interruttore();
    q.Annotazione = r.Testo();
  });
}

}  // namespace qo
