#pragma once

// The EURITMO messages of a document: INVOIC (NOTACC for a credit note) from an invoice,
// DESADV from a delivery note, ORDERS (or another message type named by the document's data)
// from an order. One record per line, each a three-letter tag and fixed-width fields.
//
// ComponiMessaggioEuritmo builds the records of a document from the document and the run's
// settings, reading no current document; ScriviDocumentoEuritmo names the file and writes it
// whole; ScriviMessaggioEuritmo adds the current settings and the list of processed numbers.

#include "exchange/edi/edi_sender_data.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace qo {

struct Documento;
struct Rec_TestFatt2v;

// The run's message kind (TipoMessaggio), the partner code the retail chain assigned to the
// user's company (optionally "$" and a qualifier), and the mode of the export window (0 with
// the window, 1 sender data only, 2 silent).
extern int TipoMessaggioEdi;
extern QString CodiceFornitoreEdi;
extern int ModoEsportazioneEdi;
// These back to their start values; AzzeraStatoScambio calls it.
void AzzeraStatoEuritmo();

// A party of a NAD or LOC record.
struct ParteEdi {
  QString identificativo, qualificatore, nome, indirizzo, citta, provincia, cap, nazione;
};

// The text cut at its first "$": the identifier (trimmed) and the qualifier (trimmed and
// upper-cased, or qualificatoreDefault when empty).
std::pair<QString, QString> SeparaCodiceEdi(const QString& testo,
                                            const QString& qualificatoreDefault);
// The EDI unit code of a program unit ("PZ" -> "PCE", ...); other codes pass upper-cased.
QString UnitaMisuraEdi(const QString& unita);
// The text of EDI datum k: the additional datum whose number stands in field k of the list;
// empty for an empty field or one outside 1..33 (a field that is no number is reported).
QString DatoAggiuntivoEdi(const Rec_TestFatt2v& testata, const QString& corrispondenze, int k);
// "12345 03/02/2024 rest" -> "ON$12345$20240203$rest"; a text with "$", or without a blank
// and a "/", stays as it is.
QString NormalizzaRifOrdine(const QString& riferimento);
// The name of charge k (1 transport .. 5 contributions) from the "|"-list of labels, or its
// default when blank.
QString NomeSpesaEdi(const QString& etichette, int k, bool contributoConai);
// The delivery place named by the text (identifier, "$", qualifier; default "92") with the
// header's goods destination; none when the identifier is blank.
std::optional<ParteEdi> DestinazioneDaTestata(const Rec_TestFatt2v& testata, const QString& testo);
// The store of the customers registry whose field 56 is the code; none when it is missing
// (the error is shown once per code listed in segnalati) or its identifier is blank.
std::optional<ParteEdi> PuntoVenditaDaAnagrafica(const QString& codice, QStringList& segnalati);
// The type code of a file name: "FAT" for types 1 and 30, "DDT" 2, "ORC" 3, "FTF" 5, "DTF" 6,
// "ORF" 7, "PRE" any other.
QString SiglaTipoEdi(int tipo);

// What a run needs besides the document.
struct ImpostazioniEuritmo {
  DatiMittenteEdi mittente;
  std::array<QString, 3> corrispondenze;  // "|"-lists of INVOIC, DESADV, ORDERS
  QString codiceFornitore;                // CodiceFornitoreEdi
  QString etichetteSpese;                 // "|"-list of the side's charge labels
  bool contributoConai = false;
  bool prezziIvaInclusa = false;
  int formatoPrezzo = 0;
  int codFormatoImporti = 0;
  bool scontiTestataSommati = false;
  // The description of a VAT rate; DescrizioneAliquotaIva when empty.
  std::function<QString(double)> descrizioneIva;
};
// The settings of the current run: the sender data of Mitt_EDI.dat, the lists of the shared
// settings, CodiceFornitoreEdi and the settings of the document's type.
ImpostazioniEuritmo ImpostazioniEuritmoCorrenti(const Documento& doc);

// The records of a document, and the faults that keep it from being written (a number wider
// than its field, a negative number in an unsigned field), each naming record and position.
struct MessaggioEuritmo {
  QStringList record;
  QStringList difetti;
};
MessaggioEuritmo ComponiMessaggioEuritmo(const Documento& doc, int tipo,
                                         const ImpostazioniEuritmo& imp);

// The file's full path: with FilconadUnicoOk the kind's common file, else one per document
// named after type, year, series, number and counterpart, in CartellaUscitaDocumenti.
QString NomeFileEuritmo(const Documento& doc, int tipo);

// Composes and writes the document's message: a new file is written whole under a temporary
// name and renamed; with FilconadUnicoOk the document is appended to the common file in one
// write, and a failed append cuts the file back. A fault of the records, or a file that cannot
// be written after three attempts, is shown and nothing is written. Unless silent, the end
// message is shown. True when the file was written.
bool ScriviDocumentoEuritmo(const Documento& doc, int tipo, const ImpostazioniEuritmo& imp,
                            bool silenzioso);

// The same with the current settings; silent in mode 2. A written document's number joins the
// list of processed numbers.
bool ScriviMessaggioEuritmo(const Documento& doc, int tipo);

}  // namespace qo
