#include "documents/store/document_records.h"

#include "documents/store/document_totals.h"
#include "documents/store/document_types.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/settings/system_settings.h"

namespace qo {

namespace {

// The wrong-type line goes only to the debug-messages file: the user sees nothing, the
// caller goes on with its fallback.
void ScriviAvvisoTipo(const QString& variante, int tipo, const QString& fallback) {
  AccodaRigaLog(QStringLiteral("Attenzione! Il tipo documento non corrisponde (") + variante +
                    QString::number(tipo) + QLatin1Char(' ') + fallback + QLatin1Char(')'),
                PercorsoFileSys(FileDebugMess), 1);
}

}  // namespace

bool TipoDocInInsieme(int tipo, const InsiemeTipiDoc& insieme) {
  if (tipo < 0 || tipo > 255) return false;
  return insieme.bit.test(static_cast<std::size_t>(tipo));
}

int AvvisoTipoNonCorrispondente(int n, int tipo) {
  ScriviAvvisoTipo(QStringLiteral("T="), tipo, QStringLiteral("n=") + QString::number(n));
  return n;
}

QChar AvvisoTipoNonCorrispondenteLettera(QChar c, int tipo) {
  ScriviAvvisoTipo(QStringLiteral("T2="), tipo, QStringLiteral("c=") + c);
  return c;
}

QString AvvisoTipoNonCorrispondenteTesto(const QString& s, int tipo) {
  ScriviAvvisoTipo(QStringLiteral("T3="), tipo, QStringLiteral("s=") + s);
  return s;
}

void AzzeraRecRiga(Rec_DettFatt2v& rec) {
  rec = Rec_DettFatt2v();
  rec.IVA3 = IvaPredefinita;
}

void AzzeraRiga(ARTC& riga) {
  riga = ARTC();
  riga.REC.IVA3 = IvaPredefinita;
}

}  // namespace qo
