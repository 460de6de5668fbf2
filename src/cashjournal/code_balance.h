#pragma once

// The balance by movement code: the movements of one account (and of further accounts) over
// a period totalled per movement code, with the share of each code in all income or all
// expenses, optional subtotals of similar codes ("Sommano") and the closing line; the
// configuration of the balance window ("~04").

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qo {

struct FiltriBilancio {
  bool Codice = false;
  QString Modello;  // the normalised code, at most 5 characters, padded with "*"
  bool CodiceDiverso = false;
  bool Annotazione = false;
  QString TestoAnnotazione;  // trimmed, upper case
  bool AnnotazioneDiversa = false;
};

// The code pattern of the filter from the typed text.
QString ModelloCodiceBilancio(const QString& testo);

// Adds the active account's movements from da to a to the nodes of ListaCodiciMov (a code not
// in the list gets a node "- Codice non trovato sul conto > > > " + account + " < < <").
void SommaMovimentiConto(const QDate& da, const QDate& a, const FiltriBilancio& filtri);
// Every later node with the code of an earlier one adds its total to it and becomes "-----"
// with total 0.
void UnisciCodiciDoppi();
// Both codes padded to 5: equal in every position whose box is not ticked (liberi).
bool CodiceNelGruppo(const QString& capo, const QString& codice, const std::array<bool, 5>& liberi);

// The table rows from the totals in ListaCodiciMov (zero totals skipped), with the group
// subtotals when raggruppa, then the closing line "~ Totali ~": columns "Cod", "Descrizione",
// "%", "Entrate", "Uscite", "Saldo". The totals of the list are zeroed as lines are written.
std::vector<QStringList> RigheBilancio(bool raggruppa, const std::array<bool, 5>& liberi);

// Steps of the calculation after the active account (the main one) was set and checked: its
// codes, its movements, the further accounts (descriptions; each made active in turn and
// checked, then the main account restored), and the rows.
std::vector<QStringList> CalcolaRigheBilancio(const QDate& da, const QDate& a,
                                              const FiltriBilancio& filtri,
                                              const QStringList& altriConti, bool raggruppa,
                                              const std::array<bool, 5>& liberi);

// The configuration of the balance window ("~04").
struct ParametriBilancio {
  bool SommaRiga = false;
  std::array<bool, 5> Posizioni{false, false, false, false, true};
  bool TuttiConti = false;
  bool CodiceDiverso = false;
  bool FiltroCodice = false;
  bool Raggruppa = false;
  bool AltriConti = false;
  QString Conti;  // "S"/"N" per item of the further-accounts list
  int ContoPrincipale = 0;
  QDate Dal, Al;
  QString Somma, Codice;
  bool Anno = true, Periodo = false;
  int ValoreAnno = 0;
  bool AnnotazioneDiversa = false, FiltroAnnotazione = false;
  QString Annotazione;
};
QStringList RigheParametriBilancio(const ParametriBilancio& p);
// A write failure is logged (label "SalvaIn") and shown; false then.
bool SalvaParametriBilancio(const QString& percorso, const ParametriBilancio& p);
// A read failure is logged under "CaricaDa >>> " + file; a bad integer shows "Dati numerici
// errati" with the file name. False, p untouched, when the file cannot be read.
bool CaricaParametriBilancio(const QString& percorso, ParametriBilancio& p);

// Remembered between openings within one run (null dates: not opened yet).
extern QDate DataDalBilancio;
extern QDate DataAlBilancio;
extern int AnnoBilancio;
extern bool AnnoSceltoBilancio;
void AzzeraStatoBilancio();

}  // namespace qo
