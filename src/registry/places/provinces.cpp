#include "registry/places/provinces.h"

#include "foundation/text/numeric_helpers.h"

namespace qo {

namespace {

// One list of second letters, shared by the first letters of its group.
struct Regioni {
  const char* prime;   // the first letters that read this list
  const char* coppie;  // "<second letters>=<region>;..."
};

// The province codes by first and second letter, the older ones (FO, PS, CI, OG, OT, VS)
// included. The first letters of a group share one list, so a pair such as EC reads as
// EMILIA ROMAGNA although no province has that code.
constexpr Regioni Tabella[] = {
    {"A", "G=SICILIA;LT=PIEMONTE;NP=MARCHE;O=VALLE D'AOSTA;Q=ABRUZZO;R=TOSCANA;V=CAMPANIA"},
    {"B",
     "ART=PUGLIA;GS=LOMBARDIA;I=PIEMONTE;L=VENETO;N=CAMPANIA;O=EMILIA ROMAGNA;"
     "Z=TRENTINO ALTO ADIGE"},
    {"C",
     "AI=SARDEGNA;B=MOLISE;E=CAMPANIA;H=ABRUZZO;LT=SICILIA;N=PIEMONTE;OR=LOMBARDIA;"
     "SZ=CALABRIA"},
    {"EF", "CEO=EMILIA ROMAGNA;G=PUGLIA;I=TOSCANA;M=MARCHE;N=SICILIA;R=LAZIO"},
    {"GI", "EM=LIGURIA;O=FRIULI VENEZIA GIULIA;R=TOSCANA;S=MOLISE"},
    {"KL", "CO=LOMBARDIA;E=PUGLIA;IU=TOSCANA;R=CALABRIA;T=LAZIO"},
    {"M", "BIN=LOMBARDIA;C=MARCHE;E=SICILIA;O=EMILIA ROMAGNA;S=TOSCANA;T=BASILICATA"},
    {"N", "A=CAMPANIA;O=PIEMONTE;U=SARDEGNA"},
    {"O", "GRT=SARDEGNA"},
    {"P",
     "A=SICILIA;CR=EMILIA ROMAGNA;D=VENETO;E=ABRUZZO;G=UMBRIA;IOT=TOSCANA;"
     "N=FRIULI VENEZIA GIULIA;SU=MARCHE;V=LOMBARDIA;Z=BASILICATA"},
    {"R", "AEN=EMILIA ROMAGNA;C=CALABRIA;G=SICILIA;IM=LAZIO;O=VENETO"},
    {"S", "A=CAMPANIA;I=TOSCANA;O=LOMBARDIA;PV=LIGURIA;R=SICILIA;S=SARDEGNA"},
    {"T",
     "A=PUGLIA;E=ABRUZZO;N=TRENTINO ALTO ADIGE;O=PIEMONTE;P=SICILIA;R=UMBRIA;"
     "S=FRIULI VENEZIA GIULIA;V=VENETO"},
    {"UV",
     "A=LOMBARDIA;BC=PIEMONTE;D=FRIULI VENEZIA GIULIA;EIR=VENETO;S=SARDEGNA;T=LAZIO;"
     "V=CALABRIA"},
};

}  // namespace

QString RegioneProvincia(const QString& testo) {
  const QString codice = Maiuscolo(testo);
  if (codice == QLatin1String("EE") || codice == QLatin1String("ST"))
    return QStringLiteral("STATO ESTERO");
  const QString coppia = codice + QStringLiteral("  ");
  const QChar prima = coppia.at(0);
  const QChar seconda = coppia.at(1);
  if (prima.unicode() > 127 || seconda.unicode() > 127) return QString();
  for (const Regioni& r : Tabella) {
    if (!QLatin1String(r.prime).contains(prima)) continue;
    for (const QString& voce : QString::fromLatin1(r.coppie).split(QLatin1Char(';'))) {
      const qsizetype uguale = voce.indexOf(QLatin1Char('='));
      if (voce.left(uguale).contains(seconda)) return voce.mid(uguale + 1);
    }
    return QString();
  }
  return QString();
}

}  // namespace qo
