#pragma once

#include <QString>
#include <functional>

// The sound device behind TMediaPlayer. Its implementation over Qt Multimedia lives in the module
// memorin_media, loaded on the first sound, so that the program starts without the media libraries.
class TMediaEngine
{
public:
    enum class TMode
    {
        Closed,
        Open,
        Playing,
        Recording
    };

    virtual ~TMediaEngine() = default;

    // The operations of TMediaPlayer, with the same meaning.
    virtual void SetFileName(const QString& fileName) = 0;
    virtual bool Open() = 0;
    virtual bool Play() = 0;
    virtual bool Stop() = 0;
    virtual void Close() = 0;
    virtual bool StartRecording() = 0;
    virtual bool Save() = 0;
    virtual TMode Mode() const = 0;
    virtual QString ErrorText() const = 0;
    // The last Open or Play failed because there is no sound output (no device, no sound server), not
    // because of the file.
    virtual bool NoOutput() const = 0;
    // Called when playback ends by itself (completed) or breaks off with an error.
    virtual void SetFinishedHandler(std::function<void(bool completed)> handler) = 0;
};

// The module's one entry point; the version in the name keeps a module of another build from being used.
#define MEMORIN_MEDIA_ENTRY "memorin_media_create_v2"
extern "C" {
using TMediaEngineFactory = TMediaEngine* (*)();
}
