#pragma once

// Checks and normalisation of the values typed into registry fields: the Italian VAT
// number (partita IVA) and its split for the electronic invoice, the check character of
// the Italian tax code (codice fiscale), EAN-8 and EAN-13 barcodes, the text
// transformations a field may carry, and small tests on country prefixes and lengths.
// Nothing here touches an archive; only TagliaCampoLungo shows a message.

#include "registry/archive/archive_context.h"

#include <QChar>
#include <QString>

namespace qo {

// Text transformation types (INF_CAMPI.ARRNM of a text field; only 1 to 6 on fields).
enum TipoTrasformazione : int {
  TrasfMaiuscolo = 1,
  TrasfMinuscolo = 2,
  TrasfPrimaMaiuscola = 3,
  TrasfParoleMaiuscole = 4,
  TrasfNomeProprio = 5,
  TrasfNomeProprioPrimaMinuscola = 6,
  TrasfNumeroPunto = 7,
  TrasfNumeroSenzaSeparatori = 8,
  TrasfSoloCifre = 9,
  TrasfAlfanumerici = 10,
  TrasfAlfanumericiSpazi = 11,
  TrasfCifreIniziali = 12,
  TrasfSoloLettere = 13,
};

// --- VAT number.
bool ControllaPartitaIva(const QString& testo);
bool ControllaCifraPartitaIva(const QString& testo);
bool ControllaUfficioPartitaIva(const QString& testo);
// The country prefix and the number as the electronic invoice writes them.
void DividiPartitaIva(const QString& testo, const QString& paeseDefault, QString& paese,
                      QString& numero);

// --- Tax code.
// Check character of the first 15 characters ("A".."Z"), or "*".
QChar CarattereControlloCodFisc(const QString& testo);
// Exactly 16 characters whose 16th is the check character (never when the first fifteen give
// none); the text is used unchanged.
bool ControllaCodiceFiscale(const QString& testo);
// ControllaCodiceFiscale after removing the blanks and upper-casing.
bool ControllaCodiceFiscalePulito(const QString& testo);

// --- EAN-8 / EAN-13 (GS1 check digit).
bool ControllaEan(const QString& testo);
bool ControllaEanNumero(double valore);

// --- Text transformations.
QString TrasformaTesto(const QString& testo, int tipo);
// The transformation of the text field at a position of the archive (1..Arita; types 1 to 6
// only).
QString TrasformaCampo(const RecArchivio* archivio, const QString& testo, int posizione);
// The unit-of-measure transformation (FormatoUnitaMisura), then PulisciTesto.
QString ApplicaTrasformazione(const QString& testo);

// --- Countries and lengths.
bool PaeseEstero(const QString& testo);
QString CapEstero(const QString& testo);
// Trimmed; when longer than the maximum, " Campo troppo lungo" is shown and it is cut.
QString TagliaCampoLungo(const QString& testo, int lunghezzaMassima);

}  // namespace qo
