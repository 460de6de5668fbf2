/*
 * Chooses the Italian words shown for document types, letting a configured text win over a
 * built-in one. The preposition helpers send the configured name through InNome, and the state
 * words fall back to ParolaStato. Nothing is cached, so a changed setting shows at the next call.
 */
#include "documents/store/texts/type_names.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/text/text_utils.h"

namespace qo {

QString InNome(const QString& nome) {
  const QString chiave = nome.trimmed().toUpper();
  // The emptiness test protects front(); a blank name matches neither ending below and gets "nei
  // ". The trimmed upper-case copy serves the comparisons, not the result.
  if (!chiave.isEmpty() && QStringLiteral("AEHIOU").contains(chiave.front()))
    return QStringLiteral("negli ") + nome;
  if (chiave.endsWith(QLatin1Char('A')) || chiave.endsWith(QLatin1Char('E')))
    return QStringLiteral("nelle ") + nome;
  return QStringLiteral("nei ") + nome;
}

QString InNomeOrdini(bool vendite) {
  return InNome(NomeOrdini(vendite));
}

QString InNomeDdt(bool vendite) {
  return InNome(NomeDdt(vendite));
}

QString InNomeFatture(bool vendite) {
  return InNome(NomeFatture(vendite));
}

namespace {

QString ParolaStato(int tipo, bool plurale) {
  if (tipo == TipoDocPreventivo)
    return plurale ? QStringLiteral("Confermati") : QStringLiteral("Confermato");
  if (DocDiAcquisto(tipo)) return plurale ? QStringLiteral("Evasi") : QStringLiteral("Evaso");
  return plurale ? QStringLiteral("Ultimati") : QStringLiteral("Ultimato");
}

}  // namespace

QString ParolaStatoEvaso(int tipo) {
  return TestoODefault(TestoEvaso, ParolaStato(tipo, false));
}

QString ParolaStatoEvasi(int tipo) {
  return TestoODefault(TestoEvasi, ParolaStato(tipo, true));
}

bool TipoDocVendita(int tipo) {
  // The range is checked before the cast, since a negative type would turn into a huge
  // std::size_t.
  return tipo >= 0 && tipo < 256 && TipiDocVendita.bit.test(static_cast<std::size_t>(tipo));
}

QStringList VociTipiDocumento() {
  return {
      NomeFatture(true),
      NomeDdt(true),
      NomeOrdini(true),
      NomePreventivi(),
      NomeFattureOppure(QStringLiteral("Fatture di Acquisto"), false),
      NomeDdtOppure(QStringLiteral("DdT di Acquisto"), QStringLiteral("DdT di Acquisto"), false),
      NomeOrdiniOppure(QStringLiteral("Ordini a Fornitori"), QStringLiteral("Ordini a Fornitori"),
                       false)};
}

QString NomeDocMarcato(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  QString prefisso;
  // The marks add up: a cash-basis invoice of kind 10 gets "*D-" before its name.
  if (t.TpIvaPerCassa != 0) prefisso = QStringLiteral("*");
  if (TipoDocInInsieme(doc.Tipo, TipiDocFatture)) {
    if (t.TipoDocForn2 == 10)
      prefisso += QStringLiteral("D-");
    else if (t.TipoDocForn2 == 11)
      prefisso += QStringLiteral("I-");
  }
  return prefisso + t.NomeDoc;
}

}  // namespace qo
