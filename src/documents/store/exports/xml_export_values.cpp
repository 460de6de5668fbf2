/*
 * Prepares single values for the XML export: cleaned element texts, numbers with a decimal point,
 * and a few values derived from the document header. Element lines are built by cleaning the value
 * first and then testing whether anything is left, so callers can pass empty fields freely. The
 * functions keep no state and leave the document unchanged.
 */
#include "documents/store/exports/xml_export_values.h"

#include "documents/store/document.h"
#include "documents/store/document_store_services.h"
#include "documents/types/document_type_codes.h"
#include "foundation/text/ascii_texts.h"
#include "foundation/text/number_format.h"

namespace qo {

QString PulisciValoreEsportazioneXml(const QString& testo) {
  QString valore = SoloAscii(testo);
  for (QChar& c : valore) {
    if (c == QLatin1Char('&'))
      c = QLatin1Char('E');
    else if (c == QLatin1Char('<') || c == QLatin1Char('>'))
      c = QLatin1Char(' ');
  }
  // The cut comes after the cleaning because an accented letter becomes two characters, which can
  // lengthen the text.
  if (valore.size() > LunghezzaMaxValoreXml) valore.truncate(LunghezzaMaxValoreXml);
  return valore;
}

QString ElementoEsportazioneXml(int rientro, const QString& tag, const QString& valore) {
  const QString pulito = PulisciValoreEsportazioneXml(valore);
  if (pulito.trimmed().isEmpty()) return QString();
  return QString(rientro, QLatin1Char(' ')) + QLatin1Char('<') + tag + QLatin1Char('>') + pulito +
         QStringLiteral("</") + tag + QStringLiteral(">\r\n");
}

QString NumeroEsportazioneXml(int codiceFormato, double valore) {
  QString testo = FormattaNumero(codiceFormato, false, valore);
  // The order matters: the thousands points must go before the comma becomes a point, otherwise
  // the decimal point would be removed with them.
  testo.remove(QLatin1Char(' '));
  testo.remove(QLatin1Char('.'));
  testo.replace(QLatin1Char(','), QLatin1Char('.'));
  return testo;
}

// "35010 San Giorgio PD" gives postcode 35010, then "San Giorgio PD" is cut at its last blank into
// town "San Giorgio" and province PD.
CittaConsegnaXml DividiCittaConsegna(const QString& testo) {
  CittaConsegnaXml r;
  const QString t = testo.trimmed();
  const int spazio = t.indexOf(QLatin1Char(' '));
  if (spazio < 0) {
    r.Citta = t;
    return r;
  }
  r.Cap = t.left(spazio).trimmed();
  r.Citta = t.mid(spazio + 1).trimmed();
  const int ultimo = r.Citta.lastIndexOf(QLatin1Char(' '));
  if (ultimo > 0) {
    r.Provincia = r.Citta.mid(ultimo + 1).trimmed();
    r.Citta = r.Citta.left(ultimo).trimmed();
  }
  return r;
}

QString DataIsoDoc(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  return QString::number(t.DAA) + QLatin1Char('-') +
         QStringLiteral("%1").arg(t.DMM, 2, 10, QLatin1Char('0')) + QLatin1Char('-') +
         QStringLiteral("%1").arg(t.DGG, 2, 10, QLatin1Char('0'));
}

QString NomeListinoDoc(const Documento& doc) {
  const int listino = doc.Testata.REC.Listino;
  // Any other number, 6 included, gives an empty name, and the export then leaves the element out.
  if (listino >= 1 && listino <= 5) return QStringLiteral("Listino ") + QString::number(listino);
  if (listino == 7) return QStringLiteral("Listino Acquisto");
  return QString();
}

QString SottotipoDocXml(const Documento& doc) {
  return SottotipoDoc(doc.Testata.REC, doc.Tipo);
}

bool IncassatoDocXml(const Documento& doc) {
  return (doc.Tipo == TipoDocFattura || doc.Tipo == TipoDocFatturaAcquisto) &&
         doc.Testata.REC.TrasfIncass;
}

}  // namespace qo
