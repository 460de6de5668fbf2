#include "receivables/due_date_choice.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/text/numeric_helpers.h"

#include <QDate>

namespace qo {

QString UltimoScadenzario;
QString DescrUltimoScadenzario;
bool UltimoScadenzarioDaUsare = true;

void AzzeraStatoSceltaScadenzario() {
  UltimoScadenzario.clear();
  DescrUltimoScadenzario.clear();
  UltimoScadenzarioDaUsare = true;
}

bool ScadenzaCorrisponde(const RecGSCA& s, const FiltroScadenze& f) {
  if (f.date == FiltroScadenze::DaData && (s.Rd < f.da || s.Rd > f.a)) return false;
  if (f.date == FiltroScadenze::FinoAData && s.Rd > f.fino) return false;
  const bool pagata = s.Pagato == QLatin1Char('P');
  if (f.pagate == 1 && !pagata) return false;
  if (f.pagate == 2 && pagata) return false;
  if (f.tipo && ((f.testoTipo == s.TIPOSC.toUpper()) == f.diverso)) return false;
  if (f.frase) {
    const QString frase = f.testoFrase.trimmed().toUpper();
    if (!s.Annotz.toUpper().contains(frase) && !s.NotePag.toUpper().contains(frase)) return false;
  }
  return true;
}

int FiltraScadenze(const FiltroScadenze& f, bool cancella) {
  RicalcolaChiaviScadenze();
  int conta = 0;
  for (RecGSCA& s : ElencoScadenze) {
    const bool corrisponde = ScadenzaCorrisponde(s, f);
    s.Nascondi3 = cancella ? corrisponde : !corrisponde;
    if (corrisponde) ++conta;
  }
  if (cancella) ElencoScadenze.removeIf([](const RecGSCA& s) { return s.Nascondi3; });
  return conta;
}

int CercaScadenzario(const QString& descrizione) {
  const QString cercata = descrizione.toUpper();
  for (qsizetype i = 0; i < ElencoScadenzari.size(); ++i)
    if (ElencoScadenzari.at(i).Descr.toUpper() == cercata) return int(i);
  return -1;
}

void ImpostaScadenzarioCorrente(const CodS& s) {
  ImpostaScadenzario(s.Codice);
  DescrScadenzarioCorrente = s.Descr;
}

void IntervalloAutomatico(int tipo, const CodS& s, int& da, int& a) {
  const QDate lavoro(AnnoLavoro, MeseLavoro, GiornoLavoro);
  const auto chiave = [](const QDate& d) { return CodificaData31(d.day(), d.month(), d.year()); };
  const bool avviso = tipo == 4 || tipo == 5;
  da = chiave(avviso ? lavoro.addDays(-s.ggDopo) : lavoro);
  switch (tipo) {
    case 1:
      a = chiave(lavoro);
      break;
    case 2:
      a = chiave(lavoro.addDays(6));
      break;
    case 3:
      a = chiave(lavoro.addDays(lavoro.daysInMonth() - 1));
      break;
    default:
      a = chiave(lavoro.addDays(s.ggPrima));
      break;
  }
}

bool ScadenzarioNellEsecuzione(int tipo, const CodS& s) {
  if (GestioneUtentiAttiva && s.Utente > 0 && s.Utente != NumUtenteAttivo) return false;
  if ((tipo == 4 || tipo == 5) && !s.AvvisoOk) return false;
  return true;
}

QString PaginaHelpScadenze(bool vista, bool cancella, int tipo) {
  switch (tipo) {
    case 1:
      return QStringLiteral("scadenze\\scadenze_odierne.html");
    case 2:
      return QStringLiteral("scadenze\\scadenze_settimanali.html");
    case 3:
      return QStringLiteral("scadenze\\scadenze_mensili.html");
    case 4:
    case 5:
      return QStringLiteral("scadenze\\in_scadenza.html");
    default:
      break;
  }
  if (cancella) return QStringLiteral("scadenze\\cancella_scadenze.html");
  if (vista) return QStringLiteral("scadenze\\ricerca_scadenze.html");
  return QStringLiteral("scadenze\\modifica_scadenze.html");
}

}  // namespace qo
