/*
 * Chooses the names of quotes, invoices, orders and DdT. The public functions supply a built-in
 * wording, the Oppure routines pick the setting of the requested side, and ConfiguratoODefault
 * decides between setting and wording; quotes have no side and go straight to it. Nothing is
 * cached, so a changed setting takes effect at the next call.
 */
#include "foundation/settings/document_type_names.h"

#include "foundation/neighbour_services.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"

namespace qo {

namespace {

// A configured name of blanks only counts as not configured.
bool Configurato(const QString& nome) {
  return !PulisciTesto(nome).isEmpty();
}

QString ConfiguratoODefault(const QString& nome, const QString& predefinito) {
  // The cleaned text serves only for the blank test: a configured name comes back as it was
  // stored, with any outer blanks.
  return Configurato(nome) ? nome : predefinito;
}

}  // namespace

QString NomeFattureOppure(const QString& predefinito, bool vendite) {
  return ConfiguratoODefault(vendite ? TitoloFatture : TitoloFattureAcquisti, predefinito);
}

QString NomeDdtOppure(const QString& predefinito, const QString& predefinitoProforma,
                      bool vendite) {
  if (vendite) return ConfiguratoODefault(TitoloDdT, predefinitoProforma);
  return ConfiguratoODefault(TitoloDdtAcquisti, predefinito);
}

QString NomeOrdiniOppure(const QString& predefinito, const QString& predefinitoLavori,
                         bool vendite) {
  if (vendite) return ConfiguratoODefault(TitoloOrdini, predefinitoLavori);
  return ConfiguratoODefault(TitoloOrdiniFornitori, predefinito);
}

QString NomePreventivo() {
  // Singular and plural share one setting, so NomePreventivo and NomePreventivi return the same
  // text once it is configured; only their defaults differ.
  return ConfiguratoODefault(TitoloPreventivi, QStringLiteral("Preventivo"));
}

QString NomePreventivi() {
  return ConfiguratoODefault(TitoloPreventivi, QStringLiteral("Preventivi"));
}

QString NomeFattura(bool vendite) {
  return NomeFattureOppure(QStringLiteral("Fattura"), vendite);
}

QString NomeFatture(bool vendite) {
  return NomeFattureOppure(QStringLiteral("Fatture"), vendite);
}

QString NomeOrdine(bool vendite) {
  return NomeOrdiniOppure(QStringLiteral("Ordine"), QStringLiteral("Lavoro - Antic."), vendite);
}

QString NomeOrdini(bool vendite) {
  return NomeOrdiniOppure(QStringLiteral("Ordini"), QStringLiteral("Lavori - Anticipazioni"),
                          vendite);
}

QString NomeOrdiniEsteso(bool vendite) {
  // The services are asked before the setting is looked at, so they must be available even when a
  // configured name wins.
  const ServiziSottosistemi& servizi = ServiziVicini();
  const QString esteso = QStringLiteral("Ordini ") + (vendite ? servizi.NomeElementiClienti()
                                                              : servizi.NomeElementiFornitori());
  // With TitoloOrdiniFornitori blank and "Fornitori" as the suppliers' element name, the purchase
  // side gives "Ordini Fornitori".
  return NomeOrdiniOppure(esteso, QStringLiteral("Lavori-Anticipazioni"), vendite);
}

QString NomeDdtSingolare(bool vendite) {
  return NomeDdtOppure(QStringLiteral("DdT"), QStringLiteral("F.Proforma"), vendite);
}

QString NomeDdt(bool vendite) {
  return NomeDdtOppure(QStringLiteral("DdT"), QStringLiteral("Fatture Proforma"), vendite);
}

}  // namespace qo
