#pragma once

// The letters of the row columns of a document (A code, B description, ... "[" the selection
// mark) with their labels, the personalised order of the columns, the label and number
// format of the packages column (which may hold the delivered quantity of an order), the
// placeholders of the price columns in column formulas, the colour of a registry field and
// the labels of the document's cost lines.

#include <QChar>
#include <QString>

namespace qo {

struct RecArchivio;

// Labels of the cost lines of the type last given to EtichetteSpeseDoc.
extern QString EtichettaTrasporto;
extern QString EtichettaSpeseVarie;
extern QString EtichettaSpeseBolli;
extern QString EtichettaRitenuta;
extern QString EtichettaContributi;
// The labels back to their start values: they are those of a type of the company in use, so
// the company change calls it (through AzzeraStatoDocumentiAzienda), and so do the tests.
void AzzeraStatoCatalogoColonne();

// The label of a column letter of the rows grid ("Selez." for "["); empty for any other
// character.
QString NomeColonnaDettaglio(QChar lettera);
// The same for the grids without packages and selection columns (I-L categories, M cost,
// N-Y additional columns).
QString NomeColonnaSenzaColli(QChar lettera);

// The delivered-quantity setting is on (1 or 2) and the type is an order.
bool EvasioneParzialeAttiva(int tipo);
// The packages column holds the delivered quantity (setting 1) of an order.
bool ColliComeEvaso(int tipo);
// The type's words for the quantity and the packages, or "Quantità" and "Colli".
QString EtichettaQuantita();
QString EtichettaColli();
// The delivered-quantity label when the packages column of the type holds it, else the
// packages label (EtichettaColli when blank).
QString EtichettaColonnaColli(int tipo, const QString& etichettaEvaso,
                              const QString& etichettaColli);
// Number-format codes of the packages column of a type: 1 (written as text) or 17 for the
// delivered quantity, the quantity format otherwise.
int FormatoTestoColonnaColli(int tipo);
int FormatoColonnaColli(int tipo);

// A price column kind in column formulas: "$C1".."$C9" and "1".."9" for the lists 1-9, "$CU"
// and "A" for kind 11, "$CD" and "B" for 12, "$C0" and "0" otherwise.
QString SegnapostoColonnaPrezzo(int tipo);
QString SiglaColonnaPrezzo(int tipo);

// Position of the column of letter index indice (1 A, 2 B, ...) in an order text: its first
// occurrence, counted from 1, when the switch is on, the letter is there and its position is
// not above the maximum; otherwise the default position.
int PosizioneColonnaPersonalizzata(int predefinita, int indice, int massimo, const QString& ordine,
                                   bool personalizzato);
// The same with the type's switch, and with the type's order text too.
int PosizioneColonnaDocPers(int predefinita, int indice, int massimo, const QString& ordine);
int PosizioneColonnaDoc(int predefinita, int indice, int massimo);

// The colour of a field of an archive (its definition's), or the default when the field is
// not active or its colour is 9 or less; with scuro a shade darker.
int ColoreCampoArchivio(const RecArchivio* archivio, int campo, int predefinito, bool scuro);
int ColoreCampoArticolo(int campo, int predefinito, bool scuro);

// Reloads the multi-user settings and fills the five cost-line labels of the side of the type.
void EtichetteSpeseDoc(int tipo);

}  // namespace qo
