#pragma once

// The RiBa bank file: the creditor's bank data and the detail table of the receipts, and the
// routine that turns them into the CBI file of 120-character records (IB, then 14, 20, 30,
// 40, 50, 51 and 70 for every receipt, then EF). Every field is built at its fixed position;
// a record with a bad field is never written: the errors are shown together, naming the
// receipt, and no file is created.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qo {

// The bank data rows that the records use (row 0 is the heading).
constexpr int RigheDatiBancaRiBa = 14;
// The detail columns of the descriptor table, and the debtor's IBAN kept beside them.
constexpr int ColonneDescrittoreRiBa = 20;
constexpr int ColonneDettaglioRiBa = 21;

// Detail columns (one row per receipt).
enum ColonnaDettaglioRiBa {
  ColProgrRiBa = 0,        // progressive number
  ColDataPagRiBa = 1,      // payment (due) date as the header holds it
  ColImportoRiBa = 2,      // amount in cents, a whole number
  ColRiferimentiRiBa = 3,  // references of the debt
  ColCodiceClienteRiBa = 4,
  ColDebitoreRiBa = 5,
  ColCodFiscaleRiBa = 6,
  ColIndirizzoRiBa = 7,
  ColCapRiBa = 8,
  ColComuneRiBa = 9,  // town and province joined by a blank
  ColBancaRiBa = 10,
  ColAbiRiBa = 11,
  ColCabRiBa = 12,
  ColFlagBancaRiBa = 13,
  ColNumRicevutaRiBa = 14,
  ColCircuitoRiBa = 15,
  ColTipoDocRiBa = 16,
  ColEsitoRiBa = 17,
  ColAvvisoRiBa = 18,
  ColChiaviRiBa = 19,
  ColIbanRiBa = 20,  // the debtor's IBAN (ABI and CAB are taken from it)
};

// The two tables of the RiBa window. DatiBanca[r] is the value of bank data row r (index 0
// unused); Dettaglio[r] the cells of detail row r (row 0 is the heading row).
struct TabelleRiBa {
  QStringList DatiBanca;
  QList<QStringList> Dettaglio;

  QString Banca(int riga) const { return riga < DatiBanca.size() ? DatiBanca.at(riga) : QString(); }
  QString Cella(int colonna, int riga) const;
  void ImpostaCella(int colonna, int riga, const QString& valore);
  int Righe() const { return int(Dettaglio.size()); }
};

// A table with the bank data rows and the given number of detail rows, every cell empty.
TabelleRiBa TabelleRiBaVuote(int righeDettaglio);

// What the window gives the file besides the tables.
struct ParametriFileRiBa {
  QString NomeFile;            // Edit_NfxBanca
  QDate DataCreazione;         // DateTimePicker_DataOggi
  QString NomeSupporto;        // Edit_Nsupp
  bool NoObbligatori = false;  // CheckBox_NoObbl
  bool NoNumerici = false;     // CheckBox_NoNum
};

struct TotaliRiBa {
  int Numero = 0;     // receipts with an amount
  qint64 Totale = 0;  // their amounts in cents
};

// Numbers the rows with an amount 1, 2, ... in column 0 (empty for the others) and returns
// their count and total.
TotaliRiBa CalcolaTotaleRiBa(TabelleRiBa& tabelle);
// "Totale " + total in the amount format + "   su " + count + " RiBa".
QString TestoTotaleRiBa(const TotaliRiBa& totali);

// The values of the opening and closing records.
struct ValoriTestaRiBa {
  QString DataCreazione;  // ddmmyy
  QString NomeSupporto;
  int Ricevute = 0;
  int Record = 0;
  qint64 Totale = 0;
};
ValoriTestaRiBa PreparaTotaliRiBa(TabelleRiBa& tabelle, const ParametriFileRiBa& parametri);

// Builds one record field by field (IniziaRecordRiBa, then ImpostaCampoRiBa in ascending
// positions) and gathers the errors.
class ScrittoreRiBa {
 public:
  enum Tipo { Numerico, Testo };

  explicit ScrittoreRiBa(const ParametriFileRiBa& parametri);

  // Starts a record of the given type; soggetto names the receipt in the error messages
  // (empty for the opening and closing records).
  void IniziaRecordRiBa(const QString& tipoRecord, const QString& soggetto = QString());
  // Starts a record of a receipt: the receipt is named only when an error needs it.
  void IniziaRecordRicevuta(const QString& tipoRecord, const TabelleRiBa& tabelle, int riga);
  void ImpostaCampoRiBa(int primo, int ultimo, const QString& valore, const QString& nomeCampo,
                        Tipo tipo, bool obbligatorio);
  // A date field: the value read as a date and written as ddmmyy.
  void ImpostaDataRiBa(int primo, int ultimo, const QString& valore, const QString& nomeCampo,
                       bool obbligatorio);
  // An error of the current record, named after its receipt.
  void Errore(const QString& testo);
  // Appends the record with CR LF.
  void ChiudiRecord();

  const QByteArray& Dati() const { return dati_; }
  const QStringList& Errori() const { return errori_; }
  void Riserva(qsizetype byte) { dati_.reserve(byte); }

 private:
  const ParametriFileRiBa& parametri_;
  QByteArray dati_;
  QStringList errori_;
  char riga_[120];
  int posizione_ = 1;
  QString tipoRecord_;
  QString soggetto_;
  const TabelleRiBa* tabelle_ = nullptr;
  int rigaSoggetto_ = 0;
};

void ScriviRecordIB(ScrittoreRiBa& s, const TabelleRiBa& t, const ValoriTestaRiBa& v);
void ScriviRecord14(ScrittoreRiBa& s, const TabelleRiBa& t, int riga, const QDate& creazione);
void ScriviRecord20(ScrittoreRiBa& s, const TabelleRiBa& t, int riga);
void ScriviRecord30(ScrittoreRiBa& s, const TabelleRiBa& t, int riga);
void ScriviRecord40(ScrittoreRiBa& s, const TabelleRiBa& t, int riga);
void ScriviRecord50(ScrittoreRiBa& s, const TabelleRiBa& t, int riga);
void ScriviRecord51(ScrittoreRiBa& s, const TabelleRiBa& t, int riga);
void ScriviRecord70(ScrittoreRiBa& s, const TabelleRiBa& t, int riga);
void ScriviRecordEF(ScrittoreRiBa& s, const TabelleRiBa& t, const ValoriTestaRiBa& v);

// The whole file in memory with the errors found; nothing is written.
struct FileRiBaComposto {
  QByteArray Dati;
  QStringList Errori;
  ValoriTestaRiBa Valori;
};
FileRiBaComposto ComponiFileRiBa(TabelleRiBa& tabelle, const ParametriFileRiBa& parametri);

// The file name with ".txt" added when it has none.
QString NomeFileRiBa(const QString& nome);

// Writes the bank file. Any field error: every error is shown in one message and no file is
// written. A file that cannot be written: the failure is logged under "CreaFileRiBa" and
// shown. True when the file was written whole.
bool CreaFileRiBa(TabelleRiBa& tabelle, const ParametriFileRiBa& parametri);

// --- Field values.

// A text for a bank file: accented letters become their base letter followed by an
// apostrophe, typographic quotes become plain ones; false with the first refused character
// when something is left outside printable ASCII.
bool TestoAsciiRiBa(const QString& testo, QString& risultato, QChar& rifiutato);

// The standard IBAN check (ISO 13616, mod 97 = 1) on the IBAN without blanks.
bool IbanValido(const QString& iban);
// An IBAN with the blanks taken out and upper-cased.
QString NormalizzaIban(const QString& iban);

// A date text read as dd/mm/yyyy (or with a two-digit year) without the general date reader
// when it has that plain shape; the general reader otherwise.
QDate DataTestoRiBa(const QString& testo);

// The receipt named in messages: "Ri.Ba. n. " + progressive + " (" + references + ")".
QString SoggettoRicevutaRiBa(const TabelleRiBa& tabelle, int riga);

}  // namespace qo
