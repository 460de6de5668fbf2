/*
 * Holds the active account in shared globals: number, description and kind letter in the last-used
 * values, the single-card mark and the card's month and year here. The setters feed one another: a
 * combo text gives a description, the description a code, and ImpostaContoAttivoCodice then
 * changes number, description, kind and mark together. The list functions build the combo items
 * and find an account again from its item.
 */
#include "cashjournal/active_account.h"

#include "cashjournal/account_combo_items.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/movement_codes.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"

namespace qo {

bool SchedaUnicaOk = false;
int MeseContoAttivo = 0;
int AnnoContoAttivo = 0;

void AzzeraStatoSchedaAttiva() {
  MeseContoAttivo = 0;
  AnnoContoAttivo = 0;
}

void AzzeraStatoContoAttivo() {
  SchedaUnicaOk = false;
}

namespace {

// SalvaContoAttivo stamps this value, while Controllo starts at 0, so restoring from a record that
// was never filled changes nothing.
constexpr int MarcaContoSalvato = 0x51435341;

}  // namespace

void SalvaContoAttivo(TSaveContoAttivo& conto) {
  conto.NumContoAttivo2 = NumContoAttivo;
  conto.DesContoAttivo2 = DesContoAttivo;
  conto.TipContoAttivo2 = TipContoAttivo;
  conto.SchedaUnicaOk2 = SchedaUnicaOk;
  conto.Controllo = MarcaContoSalvato;
}

void RipristinaContoAttivo(const TSaveContoAttivo& conto) {
  if (conto.Controllo != MarcaContoSalvato) return;
  NumContoAttivo = conto.NumContoAttivo2;
  DesContoAttivo = conto.DesContoAttivo2;
  // This call derives SchedaUnicaOk from the kind, so the saved mark has to be put back after it.
  ImpostaTipoConto(conto.TipContoAttivo2);
  SchedaUnicaOk = conto.SchedaUnicaOk2;
}

void ImpostaTipoConto(QChar tipo) {
  TipContoAttivo = tipo;
  const QChar t = tipo.toUpper();
  SchedaUnicaOk = t == QLatin1Char('N') || t == QLatin1Char('R') || t == QLatin1Char('S');
}

void ImpostaContoAttivoCodice(const QString& codice, const QString& descrizione) {
  if (TestoVuoto(codice)) return;
  NumContoAttivo = CodMovUltime3(codice);
  DesContoAttivo = descrizione;
  ImpostaTipoConto(TipoContoDaCodice(codice));
}

bool ImpostaContoAttivoNum(int n, const QString& descrizione) {
  if (n <= 0) return false;
  const QString codice = CodiceContoNum(n);
  if (TestoVuoto(codice)) return false;
  ImpostaContoAttivoCodice(codice, descrizione);
  return true;
}

// A search that gives a blank code leaves the active account as it was.
void ImpostaContoAttivo(const QString& descrizione) {
  ImpostaContoAttivoCodice(CercaContoDaDescr(descrizione), descrizione);
}

QString TestoDopoPrefisso(const QString& testo) {
  return testo.mid(2).trimmed();
}

void ImpostaContoAttivoDaTesto(const QString& testo) {
  ImpostaContoAttivo(TestoDopoPrefisso(testo));
}

QStringList CaricaVociConti(bool numerati) {
  CondivisioneCodici = QStringLiteral("|");
  QList<RecContoPn> conti;
  CaricaConti(conti);
  RegistraCondivisioneCodici(conti);
  return VociComboConti(conti, numerati);
}

QStringList VociComboConti(const QList<RecContoPn>& conti, bool numerati) {
  QStringList voci;
  for (qsizetype i = 0; i < conti.size(); ++i) {
    const RecContoPn& c = conti.at(i);
    // Skipped accounts still count in i, so the numbers stay those of the file: with account 2
    // skipped, accounts 1 and 3 show as 01 and 03.
    if (TestoVuoto(c.Descrizione) || !ContoInUso(c.Codice)) continue;
    voci << (numerati ? GiornoMeseDueCifre(static_cast<int>(i) + 1) + QStringLiteral("  ") +
                            c.Descrizione
                      : c.Descrizione);
  }
  return voci;
}

QString NumeroDaVoceConto(const QString& voce) {
  return voce.left(3).trimmed();
}

// The comparison is on text, not on value: "04" finds "04  Banca" but "4" does not. A blank code
// or no match gives -1.
int IndiceVoceCodice(const QStringList& voci, const QString& codice) {
  const QString cercato = codice.trimmed();
  if (cercato.isEmpty()) return -1;
  for (qsizetype i = 0; i < voci.size(); ++i)
    if (NumeroDaVoceConto(voci.at(i)) == cercato) return int(i);
  return -1;
}

}  // namespace qo
