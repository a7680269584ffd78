#pragma once

#include <sys/time.h>

#include <string>
#include <vector>

#include "core/GameDataDM.h"
#include "core/Kakaku.h"
#include "core/StoredSetting.h"
#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "engine/scene/Application.h"

// The game's settings, counters, progress flags and the in-memory state that screens hand to one
// another. Values live in the engine's key-value store (flushed by each setter), in the
// "GameData" save file (written whole by each setter) and in members that last as long as the
// process. A game-data value the save file lacks is taken over from the key-value store the
// first time it is read.
class GameSettings {
public:
    // Reward points held at most.
    static constexpr int kMaxHoubiPoint = 9999999;
    // The most tickets a player holds.
    static constexpr int kMaxTickets = 9999;

    static GameSettings* sharedSettings();
    // Drops the instance; the next sharedSettings() builds it again from the stores (tests).
    static void purgeSharedSettings();
    // The device language used when no application object exists (tests, tools).
    static void setFallbackLanguage(eng::LanguageType language);

    // --- key-value store ---------------------------------------------------------------------
    bool getTutorialFlg();
    void setTutorialFlg(bool value);
    int getDispPopCnt();
    void setDispPopCnt(int value);
    int getDispTabPopCnt();
    void setDispTabPopCnt(int value);
    int getShopDate();
    void setShopDate(int date);
    int getTicketDate();
    void setTicketDate(int date);
    int getPostTicketDate();
    void setPostTicketDate(int date);
    int getLoveGaugeValue();
    void setLoveGaugeValue(int value);
    // The idle clock of the hunt screen: the seconds of the moment it was last left.
    void setStTime(const timeval& time);
    // Now, with its seconds replaced by the stored ones.
    timeval getStTime();
    // Seconds from getStTime() to now; now is kept as EdTime.
    double getTimeSpan();

    // --- game-data save file -----------------------------------------------------------------
    int getTicketCnt();
    void setTicketCnt(int value);
    bool getOpeningFlg();
    void setOpeningFlg(bool value);
    bool getVoiceCompFlg();
    void setVoiceCompFlg(bool value);
    int getExpPoint();
    void setExpPoint(int value);
    int getStoneCnt();
    void setStoneCnt(int value);
    int getNamakoCnt();
    void setNamakoCnt(int value);
    // The namako id of the index-th namako left on the hunt field; 0 when absent.
    int getHouchiNamakoType(int index);
    // Stores the id without writing the file (the caller saves afterwards).
    void setHouchiNamakoType(int index, int id);
    // Never lower than the value the key-value store still holds.
    int getLoveValue();
    void setLoveValue(int value);
    int getNextLoveGaugeValue();
    void setNextLoveGaugeValue(int value);
    bool getReviewFlg();
    void setReviewFlg(bool value);
    int getDispReviewCnt();
    void setDispReviewCnt(int value);
    bool getBGMSound();
    void setBGMSound(bool value);
    bool getSESound();
    void setSESound(bool value);
    bool getNotificationFlg();
    void setNotificationFlg(bool value);
    bool getTutorial();
    void setTutorial(bool value);
    // Read within 0 … kMaxHoubiPoint; a stored value outside (a damaged file) is logged.
    int getHoubiPoint();
    void setHoubiPoint(int value);
    // 5 and 0 when absent; nothing is taken over from the key-value store.
    int getMovieTicketNextCnt();
    void setMovieTicketNextCnt(int value);
    int getMovieTicketDispCnt();
    void setMovieTicketDispCnt(int value);

    // Writes the "GameData" save file, at once (also while a write batch is open).
    bool saveGameSettings();

    // While one lives, the game-data setters change the values in memory only; the save file is
    // written by the next saveGameSettings, or when the outermost batch ends if a value changed
    // after the last one: a screen that saves several values together writes the whole file once,
    // not once a value inside one frame. Key-value store setters still flush at once.
    class WriteBatch {
    public:
        WriteBatch();
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;
    };
    // Unlocks, for each love level reached, one voice of that level in the voice collection.
    void checkVoiceEvent();

    // --- platform ----------------------------------------------------------------------------
    bool isAmazon();
    bool isiOS() { return false; }
    bool isiPad() { return false; }

    // --- in memory ---------------------------------------------------------------------------
    bool getLocal() const { return _local; }
    void setLocal(bool value) { _local = value; }
    bool getChinaFlg() const { return _chinaFlg; }
    void setChinaFlg(bool value) { _chinaFlg = value; }
    bool getInReviewFlg() const { return _inReviewFlg; }
    void setInReviewFlg(bool value) { _inReviewFlg = value; }
    bool getGamePauseFlg() const { return _gamePauseFlg; }
    void setGamePauseFlg(bool value) { _gamePauseFlg = value; }
    const std::string& getScreenType() const { return _screenType; }
    void setScreenType(const std::string& value) { _screenType = value; }
    const timeval& getEdTime() const { return _edTime; }
    void setEdTime(const timeval& value) { _edTime = value; }
    bool getHuntingFlg() const { return _huntingFlg; }
    void setHuntingFlg(bool value) { _huntingFlg = value; }
    bool getWideFlg() const { return _wideFlg; }
    void setWideFlg(bool value) { _wideFlg = value; }
    bool getDoorOpenFlg() const { return _doorOpenFlg; }
    void setDoorOpenFlg(bool value) { _doorOpenFlg = value; }
    bool getDialogDoneFlg() const { return _dialogDoneFlg; }
    void setDialogDoneFlg(bool value) { _dialogDoneFlg = value; }
    const std::vector<eng::RefPtr<Kakaku>>& getKakakuList() const { return _kakakuList; }
    void setKakakuList(std::vector<eng::RefPtr<Kakaku>> list) { _kakakuList = std::move(list); }
    const std::string& getSerifuStr() const { return _serifuStr; }
    void setSerifuStr(const std::string& value) { _serifuStr = value; }
    int geticonAdNo() const { return _iconAdNo; }
    void seticonAdNo(int value) { _iconAdNo = value; }
    int getBefLayerNo() const { return _befLayerNo; }
    void setBefLayerNo(int value) { _befLayerNo = value; }
    int getBodyTypeNo() const { return _bodyTypeNo; }
    void setBodyTypeNo(int value) { _bodyTypeNo = value; }
    int getBaseTypeNo() const { return _baseTypeNo; }
    void setBaseTypeNo(int value) { _baseTypeNo = value; }
    bool getTicketAnimeFlg() const { return _ticketAnimeFlg; }
    void setTicketAnimeFlg(bool value) { _ticketAnimeFlg = value; }
    int getTweetWaitFlg() const { return _tweetWaitFlg; }
    void setTweetWaitFlg(int value) { _tweetWaitFlg = value; }
    bool getRecFlg() const { return _recFlg; }
    void setRecFlg(bool value) { _recFlg = value; }
    bool getMyAdFlg() const { return _myAdFlg; }
    void setMyAdFlg(bool value) { _myAdFlg = value; }
    const eng::ValueVector& getKakinList() const { return _kakinList; }
    void setKakinList(const eng::ValueVector& value) { _kakinList = value; }
    int getLife() const { return _life; }
    void setLife(int value) { _life = value; }
    GameDataDM* getGameDataDM() const { return _gameDataDM.get(); }

private:
    GameSettings();
    static eng::LanguageType deviceLanguage();

    // A stored value by its description: read (taking a game-data value over when the save
    // file lacks it) and written (flushed or saved at once).
    template <class T>
    T read(const StoredSetting<T>& setting);
    template <class T>
    void write(const StoredSetting<T>& setting, T value);
    const eng::Value* findGameData(const std::string& key) const;
    // Every game-data value the save file lacks, taken over at once (one write).
    void takeOverStoredValues();

    // In memory only.
    bool _local = false;
    bool _chinaFlg = false;
    bool _inReviewFlg = true;
    bool _gamePauseFlg = false;
    std::string _screenType = "4";
    timeval _edTime{};
    bool _huntingFlg = false;
    bool _wideFlg = false;
    bool _doorOpenFlg = false;
    bool _dialogDoneFlg = true;
    std::vector<eng::RefPtr<Kakaku>> _kakakuList;
    std::string _serifuStr;
    int _iconAdNo = -1;
    int _befLayerNo = -1;
    int _bodyTypeNo = -1;
    int _baseTypeNo = 1;
    bool _ticketAnimeFlg = true;
    int _tweetWaitFlg = -1;
    bool _recFlg = false;
    bool _myAdFlg = false;
    eng::ValueVector _kakinList;
    int _life = 0;
    eng::RefPtr<GameDataDM> _gameDataDM;
    int _openWriteBatches = 0;
    bool _gameDataWritePending = false;
};
