/*
 * Converts between the integer codes held by callers and the list positions shown in two modal
 * windows, and runs those windows. The type choices all pass through MostraSceltaTipo, while
 * ScegliAllineamento unpacks its code into a state, shows the window and packs the result again.
 * In both paths the caller's code is written only after the window is accepted, so cancelling
 * leaves it as it was.
 */
#include "printing/dialogs/choice_dialogs.h"

#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "printing/dialogs/alignment_choice_window.h"
#include "printing/dialogs/type_choice_window.h"

#include <algorithm>

namespace qo {

namespace {

// The inner max keeps the upper bound from falling below the lower one, which std::clamp requires;
// an empty list therefore gives 0.
int Limita(int indice, int numeroVoci) {
  return std::clamp(indice, 0, std::max(0, numeroVoci - 1));
}

bool MostraSceltaTipo(TipoSceltaCodice tipo, int& codice) {
  TFormScTipo f;
  f.Riempi(static_cast<int>(tipo), codice);
  QString caption;
  PrefissoCaption(f.windowTitle(), caption);
  f.setWindowTitle(caption);
  if (platform::MostraModale(f) != QDialog::Accepted) return false;
  codice = f.Codice();
  return true;
}

}  // namespace

VociSceltaCodice VociScelta(TipoSceltaCodice tipo) {
  const QString tipoDato = QStringLiteral("Tipo di dato");
  const QStringList dati = {QStringLiteral("Alfanumerico"), QStringLiteral("Numerico"),
                            QStringLiteral("Data")};
  // A choice's place in its list determines its code, so inserting or reordering entries changes
  // what existing codes mean. "Non usare" is appended last, as code 4, so codes 1 to 3 mean the
  // same in both data type lists.
  switch (tipo) {
    case TipoSceltaCodice::Dato:
      return {tipoDato, dati};
    case TipoSceltaCodice::DatoNonUsare:
      return {tipoDato, dati + QStringList{QStringLiteral("Non usare")}};
    case TipoSceltaCodice::Trasformazione:
      return {QStringLiteral("Come trasformare i Dati (es. ...)"),
              {QStringLiteral("nessuna trasformazione"),
               QStringLiteral("tutto in Maiuscolo (via Pio IX -> VIA PIO IX)"),
               QStringLiteral("tutto in minuscolo (via Pio IX -> via pio ix)"),
               QStringLiteral("la Prima in maiuscolo (via Pio IX -> Via pio ix)"),
               QStringLiteral("le Prime in Maiuscolo (via Pio IX -> Via Pio Ix)"),
               QStringLiteral("come gli Indirizzi (via Pio IX -> Via Pio IX)"),
               QStringLiteral("come gli Indirizzi con la prima min.(via Pio IX)"),
               QStringLiteral("numerico con il solo punto per i decimali"),
               QStringLiteral("numerico con la sola virgola per i decimali"),
               QStringLiteral("prendere solo i numeri (124/ 2023 /A -> 1242023)"),
               QStringLiteral("prendere numeri e lettere (124/ 2023 /A -> 1242023A)"),
               QStringLiteral("prendere numeri, lettere e spazio (124/ 2023 /A -> 124 2023 A)"),
               QStringLiteral("prendere solo i primi numeri (124/ 2023 /A -> 124)"),
               QStringLiteral("prendere solo le lettere (124/ 2023 /A -> A)")}};
    case TipoSceltaCodice::FormatoData:
      return {QStringLiteral("Come trasformare le Date (Es. 30/05/2021)"),
              {QStringLiteral("nessuna trasformazione"), QStringLiteral("gg mm aa (30 05 21)"),
               QStringLiteral("gg mm aaaa (30 05 2021)"), QStringLiteral("mm gg aa (05 30 21)"),
               QStringLiteral("mm gg aaaa (05 30 2021)"), QStringLiteral("aa mm gg (21 05 30)"),
               QStringLiteral("aaaa mm gg (2021 05 30)"), QStringLiteral("aa gg mm (21 30 05)"),
               QStringLiteral("aaaa gg mm (2021 30 05)")}};
    // "nessuna" takes code 1, so the code is the number of digits plus one: "2  cifre" is code 3
    // and "8  cifre" is code 9.
    case TipoSceltaCodice::CifreDecimali: {
      QStringList voci{QStringLiteral("nessuna")};
      voci << QStringLiteral("1  cifra");
      for (int i = 2; i <= 8; ++i) voci << QStringLiteral("%1  cifre").arg(i);
      return {QStringLiteral("Numero di cifre decimali"), voci};
    }
    case TipoSceltaCodice::Disegno:
    // A value outside the enumeration also gets the drawing list.
    default:
      return {QStringLiteral("Tipo di disegno"),
              {QStringLiteral("Rettangolo"), QStringLiteral("Linea"),
               QStringLiteral("Rettangolo arrotondato"), QStringLiteral("Ellisse"),
               QStringLiteral("Rettangolo pieno"), QStringLiteral("Rettangolo arrotondato pieno")}};
  }
}

int IndiceDaCodice(TipoSceltaCodice tipo, int codice, int numeroVoci) {
  // With the six drawing types, code 0 gives -1 and is raised to 0, while code 9 gives 8 and is
  // lowered to 5.
  const int indice = tipo == TipoSceltaCodice::Trasformazione ? codice : codice - 1;
  return Limita(indice, numeroVoci);
}

// Unlike IndiceDaCodice this applies no limit, so the index must already be a valid position.
int CodiceDaIndice(TipoSceltaCodice tipo, int indice) {
  return tipo == TipoSceltaCodice::Trasformazione ? indice : indice + 1;
}

bool ScegliTipoDisegno(int& codice) {
  return MostraSceltaTipo(TipoSceltaCodice::Disegno, codice);
}
bool ScegliTipoDato(int& codice, bool nonUsare) {
  return MostraSceltaTipo(nonUsare ? TipoSceltaCodice::DatoNonUsare : TipoSceltaCodice::Dato,
                          codice);
}
bool ScegliTrasformazione(int& codice) {
  return MostraSceltaTipo(TipoSceltaCodice::Trasformazione, codice);
}
bool ScegliFormatoData(int& codice) {
  return MostraSceltaTipo(TipoSceltaCodice::FormatoData, codice);
}
bool ScegliCifreDecimali(int& codice) {
  return MostraSceltaTipo(TipoSceltaCodice::CifreDecimali, codice);
}

StatoAllineamento StatoDaCodiceAllineamento(int codice, bool formaSpaziatura) {
  StatoAllineamento s;
  if (formaSpaziatura) {
    // Code 21 gives two blanks and centred; code 35 exceeds both lists and becomes 2 and 2.
    // Division truncates toward zero, so -5 leaves 0 and -5, and the limit turns the latter into
    // 0.
    s.spaziatura = Limita(codice / 10, 3);
    s.allineamento = Limita(codice % 10, 3);
  } else {
    // Code 102 gives the field's name and centred. Any code from 100 up sets the flag, so 250
    // leaves 50, limited to 3, and would be packed again as 103.
    s.nomeCampo = codice >= 100;
    s.allineamento = Limita(codice % 100, 4);
  }
  return s;
}

int CodiceDaStatoAllineamento(const StatoAllineamento& stato, bool formaSpaziatura) {
  // A negative index counts as the first choice; otherwise -1 would borrow from the tens or
  // hundreds and alter the other part of the code.
  const int allineamento = std::max(0, stato.allineamento);
  if (formaSpaziatura) return std::max(0, stato.spaziatura) * 10 + allineamento;
  return (stato.nomeCampo ? 100 : 0) + allineamento;
}

bool ScegliAllineamento(int& codice, bool formaSpaziatura, bool nomeCampoConsentito) {
  TFormScAllineam f;
  f.Riempi(StatoDaCodiceAllineamento(codice, formaSpaziatura), formaSpaziatura,
           nomeCampoConsentito);
  QString caption;
  PrefissoCaption(f.windowTitle(), caption);
  f.setWindowTitle(caption);
  if (platform::MostraModale(f) != QDialog::Accepted) return false;
  // Packing must use the same form as the unpacking above: spacing 1 with alignment 2 is 12 in one
  // form, while the other ignores the spacing and gives 2.
  codice = CodiceDaStatoAllineamento(f.Stato(), formaSpaziatura);
  return true;
}

}  // namespace qo
