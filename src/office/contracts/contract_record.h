#pragma once

// The contract record (a travel proposal or a sale contract written next to a commercial
// document), its text file, the copy file that carries a whole contract from one number to
// another, the yearly contract counter and the two window texts kept among the last-used
// values. A contract is found by its number and year alone: there is no index.

#include <QString>
#include <QStringList>

#include <array>

namespace qo {

// One holder of the contract: holder 1 is the contracting party, 2 to 4 further travellers.
struct DatiCliente {
  QString Nome;          // name
  QString Indirizzo;     // address
  QString Citta;         // postcode, town and province on one line
  QString TelMail;       // phone and mail
  QString DataNascita;   // birth date as text
  QString LuogoNascita;  // birth place
  QString Documento;     // type, number and dates of the identity document
  QString CodFiscale;    // tax code and VAT number

  // The eight texts in their stored order (0 Nome ... 7 CodFiscale).
  QString& Campo(int i);
  const QString& Campo(int i) const;
};
constexpr int NumCampiCliente = 8;
constexpr int NumClientiContratto = 4;

// Sizes of the two tables; row 0 of each holds the column titles.
constexpr int RigheImporti = 9;
constexpr int ColonneImporti = 4;  // description, price, quantity, amount
constexpr int RighePagamenti = 7;
constexpr int ColonnePagamenti = 5;  // kind, info, payment method, date, amount
// The field labels of the window, in the order of the labels table.
constexpr int NumEtichetteContratto = 24;

using TabellaImporti = std::array<std::array<QString, ColonneImporti>, RigheImporti>;
using TabellaPagamenti = std::array<std::array<QString, ColonnePagamenti>, RighePagamenti>;

// Dates are serial day numbers (days since 30/12/1899, the time of day as the fraction).
struct DatiContratto {
  // Reference.
  int NumProtocollo = 0;  // contract number, also the number of its document
  int AnnoContratto = 0;  // year of the contract file and counter (not stored in the file)
  double DataRif = 0.0;
  QString Operatore;
  QString Fornitori;
  QString ContattoFornitore;
  QString Telefono;
  QString Cellulare;
  QString PraticaN;
  double DataConferma = 0.0;
  // Holders.
  std::array<DatiCliente, NumClientiContratto> Clienti;
  // Proposal.
  QString Propone;
  QString Denominazione;
  QString Catalogo;
  QString Pagina;
  QString Descrizione1;
  QString Descrizione2;
  QString DurataGiorni;
  QString Notti;
  QString RichiesteParticolari;
  double DataDal = 0.0;
  double DataAl = 0.0;
  // Amounts (formatted texts as shown).
  TabellaImporti Importi;
  QString Totale;
  QString ImportoFinanziato;
  QString TotaleDaPagare;
  // Payments.
  TabellaPagamenti Pagamenti;
  QString TotaleAcconti;
  QString Restano;
  // Documents the travellers need.
  bool DocPassaporto = false;
  bool DocCartaIdentita = false;
  bool DocVisto = false;
  bool DocVaccinazione = false;
  QString DescrVaccinazione;
  // Holder 1.
  QString Email;
  QString CodCliente;  // internal code of the customer last used to fill holder 1
  // The field-label captions in force when saved; "[...]" marks a hidden field.
  std::array<QString, NumEtichetteContratto> Etichette;
};

// --- Stored names.
inline const QString FileCopiaContratto = QStringLiteral("ContrattoMem.tmp");
inline const QString FineBloccoContratto = QStringLiteral("#Fine#");
inline const QString EtichettaNascosta = QStringLiteral("[...]");
// The archive word of the contract lock ("L'Archivio Contratto risulta occupato ...").
inline const QString ArchivioBloccoContratto = QStringLiteral("Contratto");

// The contract file of a number and year: the archives folder, "Dati/d" + the number's last
// digit + "/R" + the number in seven digits + "." + the year's last two digits.
QString PercorsoContratto(int numero, int anno);
// The copy file "ContrattoMem.tmp" in the program's temporary folder.
QString PercorsoCopiaContratto();
// The counter's name for LoadNumProgMulti / SaveNumProgMulti: "NP_Pcv" + two-digit year.
QString NomeContatoreContratti(int anno);

// --- Dates of the file: FormattaNumero code 30 (thousands grouped, decimal comma).
QString ScriviDataContratto(double data);
// Reads a date line whatever thousands separator wrote it ("45.292", "45 292", "45292",
// "45.292,5"); a text that is not a number gives 0 and sets errore (remembered for
// SegnalaDatiErrati).
double LeggiDataContratto(const QString& testo, bool& errore);

// --- The file layout.
// The lines of the contract file, in order (423 lines plus the final "#Fine#").
QStringList RigheFileContratto(const DatiContratto& dati);
// Fills dati from the lines of a file. With incolla the number and DataRif lines are read and
// thrown away. Lines past the end read as empty texts; a bad number, date or flag reads as 0
// and sets errore. The caller empties dati first (the window's reset).
void LeggiRigheContratto(const QStringList& righe, DatiContratto& dati, bool incolla, bool& errore);

// Writes the contract to the path, creating its folder when missing. False (nothing written)
// with the reason in Italian when the file cannot be written.
bool SalvaContratto(const QString& percorso, const DatiContratto& dati, QString* motivo = nullptr);

// The outcome of reading a contract file.
enum class EsitoLetturaContratto {
  Letto,        // the file was read
  Mancante,     // no file: the contract shows empty
  Illeggibile,  // the file exists but could not be read (permissions, a folder, too big)
};
// Reads the file into dati (not emptied here); bad numbers set errore.
EsitoLetturaContratto LeggiFileContratto(const QString& percorso, DatiContratto& dati, bool incolla,
                                         bool& errore);

// --- The yearly counter "NP_Pcv" + yy + ".dat".
// After a save of the number: stores number + 1 when the number is above the last number used.
void AggiornaContatoreContratti(int numero, int anno);
// "Aggiorna numero progressivo": the number becomes the next number of the year. True when
// stored.
bool ImpostaContatoreContratti(int numero, int anno);

// --- Field labels.
// Object names of the 24 labels, in table order.
extern const std::array<const char*, NumEtichetteContratto> NomiEtichetteContratto;
// The default caption of label i (0-based) in the travel variant (viaggi) or the goods and
// services variant.
QString EtichettaPredefinita(int indice, bool viaggi);
// The captions from a saved "|" list: each next field, the variant's default when blank.
std::array<QString, NumEtichetteContratto> EtichetteDaLista(const QString& lista, bool viaggi);

// --- The window parameters.
struct ParametriFinestraContratto {
  QString moduloUnico = QStringLiteral("ContrattoPgUnica");
  QString moduloPg1 = QStringLiteral("ContrattoPg1");
  QString moduloPg2 = QStringLiteral("ContrattoPg2");
  bool duePagine = false;
  bool prefisso = false;
  bool unicoCliente = false;
};
// From ParametriContratto's text: blank module names take their defaults.
ParametriFinestraContratto LeggiParametriContratto(const QString& testo);
QString ScriviParametriContratto(const ParametriFinestraContratto& parametri);
// EtichetteContratto's text: the 24 captions, then the amounts titles and the payments titles
// each as one field of "~"-terminated titles.
QString ScriviEtichetteContratto(const std::array<QString, NumEtichetteContratto>& etichette,
                                 const QStringList& titoliImporti,
                                 const QStringList& titoliPagamenti);
// A "~" list of titles: every "~" in a title turned into a blank, "~" after each.
QString ListaTitoliContratto(const QStringList& titoli);

// The window parameters among the last-used values (lines 681 and 822 of the last-used values
// file, whose window is this one).
extern QString& ParametriContratto;
extern QString& EtichetteContratto;
// The tables' title lists ("~" lists) kept by "Salva Parametri" while the program runs; empty
// until then or until read back from EtichetteContratto.
extern QString TitoliImporti;
extern QString TitoliPagamenti;

// Start values of the globals above that are not last-used values (AzzeraStatoUfficio).
void AzzeraStatoContratti();

}  // namespace qo
