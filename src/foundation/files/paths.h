#pragma once

// Where every unit finds its files: the archives and exchange folders, the help folders,
// the settings files of the current company and user, the work files of the charts, the
// one-line files through which stations and windows pass a value, and the start-up check
// of the data folders.
//
// Folder settings stored by a Windows installation ("C:\Dati\Archivi", ".\Archivi") are
// read through ConvertiPercorsoWindows: backslashes become "/". A folder that still cannot
// be found (a drive letter) is reported by the folder checks, which name it.

#include <QDateTime>
#include <QString>

namespace qo {

// Stored file names.
inline const QString FilePassTelFil = QStringLiteral("_PassTelFil.dat");
inline const QString FileDGrafico = QStringLiteral("DGrafico.Tmp");
inline const QString FileStGraf = QStringLiteral("StGraf.tmp");
inline const QString FileFormatoFatturaSemplificata =
    QStringLiteral("Formato_FatturaSemplificata.pdf");

// A folder text as stored by Windows made usable here: trimmed, "\" turned into "/".
QString ConvertiPercorsoWindows(const QString& percorso);

QString CartellaArchivi();
inline void CartellaArchivi(QString& cartella) {
  cartella = CartellaArchivi();
}
QString CartellaArchiviDati();
inline void CartellaArchiviDati(QString& cartella) {
  cartella = CartellaArchiviDati();
}
QString PercorsoArchivi(const QString& nome);
inline void PercorsoArchivi(const QString& nome, QString& percorso) {
  percorso = PercorsoArchivi(nome);
}
// The e-invoice folder and the PDF copies' folder as the settings name them, a relative setting
// (".Archivi/Xml", the default of a new installation) resolved in the data folder and a blank
// one taken as the data folder: files are never made relative to the process's current folder.
QString CartellaFattureElettroniche();
QString CartellaDocumentiPdf();
QString CartellaScambio();
inline void CartellaScambio(QString& cartella) {
  cartella = CartellaScambio();
}
QString PercorsoScambio(const QString& nome);
inline void PercorsoScambio(const QString& nome, QString& percorso) {
  percorso = PercorsoScambio(nome);
}
QString CartellaCopiaDocumenti();
inline void CartellaCopiaDocumenti(QString& cartella) {
  cartella = CartellaCopiaDocumenti();
}
QString CartellaUscitaDocumenti();
inline void CartellaUscitaDocumenti(QString& cartella) {
  cartella = CartellaUscitaDocumenti();
}
QString CartellaEsportazioneDocumenti();
inline void CartellaEsportazioneDocumenti(QString& cartella) {
  cartella = CartellaEsportazioneDocumenti();
}
QString CartellaModuli();
inline void CartellaModuli(QString& cartella) {
  cartella = CartellaModuli();
}

QString PercorsoHelp(const QString& nome);
inline void PercorsoHelp(const QString& nome, QString& percorso) {
  percorso = PercorsoHelp(nome);
}
QString PercorsoHelpP(const QString& nome);
inline void PercorsoHelpP(const QString& nome, QString& percorso) {
  percorso = PercorsoHelpP(nome);
}
QString NomeFileNumerato(const QString& nome, int numero);
inline void NomeFileNumerato(const QString& nome, int numero, QString& risultato) {
  risultato = NomeFileNumerato(nome, numero);
}
QString PercorsoHelpRtf(const QString& nome, int numero);
inline void PercorsoHelpRtf(const QString& nome, int numero, QString& percorso) {
  percorso = PercorsoHelpRtf(nome, numero);
}
QString PercorsoMemoCercaSys(int tipo);
inline void PercorsoMemoCercaSys(int tipo, QString& percorso) {
  percorso = PercorsoMemoCercaSys(tipo);
}

QString PercorsoDGrafico();
inline void PercorsoDGrafico(QString& percorso) {
  percorso = PercorsoDGrafico();
}
QString PercorsoStGraf();
inline void PercorsoStGraf(QString& percorso) {
  percorso = PercorsoStGraf();
}
QString PercorsoNoteStGraf(QChar lettera);
inline void PercorsoNoteStGraf(QChar lettera, QString& percorso) {
  percorso = PercorsoNoteStGraf(lettera);
}
QString PercorsoPassTelFil();
inline void PercorsoPassTelFil(QString& percorso) {
  percorso = PercorsoPassTelFil();
}

QString IndiceVersioneFETesto();
inline void IndiceVersioneFETesto(QString& testo) {
  testo = IndiceVersioneFETesto();
}
QString NomePdfFormatoFattura(bool semplificata);
inline void NomePdfFormatoFattura(bool semplificata, QString& nome) {
  nome = NomePdfFormatoFattura(semplificata);
}

QString SuffissoAzienda(bool conSuffisso);
inline void SuffissoAzienda(bool conSuffisso, QString& testo) {
  testo = SuffissoAzienda(conSuffisso);
}
QString SuffissoAziendaSys();
inline void SuffissoAziendaSys(QString& testo) {
  testo = SuffissoAziendaSys();
}
QString SuffissoAziendaDati();
inline void SuffissoAziendaDati(QString& testo) {
  testo = SuffissoAziendaDati();
}
QString EstensioneConPunto(const QString& estensione);
inline void EstensioneConPunto(const QString& estensione, QString& risultato) {
  risultato = EstensioneConPunto(estensione);
}
QString PercorsoFileSysAzienda(const QString& nome, const QString& estensione);
inline void PercorsoFileSysAzienda(const QString& nome, const QString& estensione,
                                   QString& percorso) {
  percorso = PercorsoFileSysAzienda(nome, estensione);
}
QString PercorsoFileSistema(const QString& nome, const QString& estensione);
inline void PercorsoFileSistema(const QString& nome, const QString& estensione, QString& percorso) {
  percorso = PercorsoFileSistema(nome, estensione);
}
QString PercorsoFileUtenteAzienda(const QString& nome, const QString& estensione);
inline void PercorsoFileUtenteAzienda(const QString& nome, const QString& estensione,
                                      QString& percorso) {
  percorso = PercorsoFileUtenteAzienda(nome, estensione);
}
QString PercorsoFileAzienda(const QString& nome, const QString& estensione);
inline void PercorsoFileAzienda(const QString& nome, const QString& estensione, QString& percorso) {
  percorso = PercorsoFileAzienda(nome, estensione);
}

bool UtenteConCartella();
QString CartellaUtente();
inline void CartellaUtente(QString& cartella) {
  cartella = CartellaUtente();
}
QString CartellaSysUtente();
inline void CartellaSysUtente(QString& cartella) {
  cartella = CartellaSysUtente();
}
QString CartellaDatiUtente();
inline void CartellaDatiUtente(QString& cartella) {
  cartella = CartellaDatiUtente();
}
QString PercorsoSysUtente(const QString& nome);
inline void PercorsoSysUtente(const QString& nome, QString& percorso) {
  percorso = PercorsoSysUtente(nome);
}
QString SuffissoPostazione();
inline void SuffissoPostazione(QString& testo) {
  testo = SuffissoPostazione();
}
QString EtichettaAzienda();
inline void EtichettaAzienda(QString& testo) {
  testo = EtichettaAzienda();
}
QString PercorsoRelativoBackup(const QString& nome);
inline void PercorsoRelativoBackup(const QString& nome, QString& percorso) {
  percorso = PercorsoRelativoBackup(nome);
}

bool CreaCartellaSeManca(const QString& cartella);
bool ControllaCartella(const QString& cartella, const QString& descrizione);
bool ControllaCartellaFE();
bool ControllaCartelleDati();

QString AggiungiBarra(const QString& cartella);
inline void AggiungiBarra(const QString& cartella, QString& risultato) {
  risultato = AggiungiBarra(cartella);
}
QString CartellaNormalizzata(const QString& cartella);
inline void CartellaNormalizzata(const QString& cartella, QString& risultato) {
  risultato = CartellaNormalizzata(cartella);
}
QString NomeFileVisualizza(const QString& percorsoFile, const QString& tipo);
inline void NomeFileVisualizza(const QString& percorsoFile, const QString& tipo,
                               QString& percorso) {
  percorso = NomeFileVisualizza(percorsoFile, tipo);
}

// Size and time stamp of the first file matching a name or a mask ("*", "?" in the name
// part); 0 (or an invalid time) when none matches.
qint64 DimensioneFile(const QString& nomeOMaschera);
QDateTime DataFile(const QString& nomeOMaschera);
QDateTime DataOraFile(const QString& nomeOMaschera);
QString DataFileTesto(const QString& nome);
inline void DataFileTesto(const QString& nome, QString& testo) {
  testo = DataFileTesto(nome);
}
QString PrimoFileTrovato(const QString& maschera);
inline void PrimoFileTrovato(const QString& maschera, QString& nome) {
  nome = PrimoFileTrovato(maschera);
}
QString PrimoFileOppure(const QString& maschera, const QString& predefinito);
inline void PrimoFileOppure(const QString& maschera, const QString& predefinito, QString& nome) {
  nome = PrimoFileOppure(maschera, predefinito);
}

// One-line value files.
bool LoadDaAppuntiGlob(QString& testo, const QString& percorso);
void SaveInAppuntiGlob(const QString& testo, const QString& percorso);
bool LeggiAppuntiScambio(QString& testo, const QString& nome);
QString TestoAppuntiScambio(const QString& nome);
inline void TestoAppuntiScambio(const QString& nome, QString& testo) {
  testo = TestoAppuntiScambio(nome);
}
void ScriviAppuntiScambio(const QString& testo, const QString& nome);

}  // namespace qo
