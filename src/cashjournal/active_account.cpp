#include "cashjournal/active_account.h"

#include "cashjournal/journal_files.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/text_utils.h"
#include "platform/placeholder.h"

namespace qo {

bool SchedaUnicaOk = false;

void AzzeraStatoContoAttivo() {
  SchedaUnicaOk = false;
}

namespace {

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

void ImpostaContoAttivo(const QString& descrizione) {
  ImpostaContoAttivoCodice(CercaContoDaDescr(descrizione), descrizione);
}

QString TestoDopoPrefisso(const QString& testo) {
  return testo.mid(2).trimmed();
}

void ImpostaContoAttivoDaTesto(const QString& testo) {
  ImpostaContoAttivo(TestoDopoPrefisso(testo));
}

void CaricaComboConti(QComboBox* combo, bool numerati) {
  QO_NON_ANCORA_COSTRUITO("CaricaComboConti");
}

}  // namespace qo
